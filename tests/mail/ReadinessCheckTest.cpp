#include "mail/ReadinessCheck.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// An application tree given as readings per element and attribute; anything not given is an
// unsupported attribute.
class TreeAccessibility : public AccessibilityApi
{
public:
    static AccessibilityElement element(quint64 id) { return {AccessibilityElement::Kind::element, 7, id}; }

    void set(const AccessibilityElement &element, const QString &attribute, AccessibilityReading reading)
    {
        m_readings.insert(key(element, attribute), std::move(reading));
    }
    void set(const AccessibilityElement &element, const QString &attribute, AccessibilityValue value)
    {
        set(element, attribute, AccessibilityReading{AccessibilityError::success, std::move(value)});
    }
    double messagingTimeout = 0;

    bool isProcessTrusted() const override { return true; }
    AccessibilityElement applicationElement(qint64 processIdentifier) const override
    {
        return {AccessibilityElement::Kind::application, processIdentifier, 0};
    }
    AccessibilityElement systemWideElement() const override { return {AccessibilityElement::Kind::systemWide, 0, 0}; }
    AccessibilityReading attributeValue(const AccessibilityElement &element, const QString &attribute) override
    {
        return m_readings.value(key(element, attribute), AccessibilityReading{AccessibilityError::attributeUnsupported, {}});
    }
    AccessibilityError setAttributeValue(const AccessibilityElement &, const QString &, const AccessibilityValue &) override
    {
        return AccessibilityError::failure;
    }
    bool isAttributeSettable(const AccessibilityElement &, const QString &) override { return false; }
    AccessibilityError performAction(const AccessibilityElement &, const QString &) override
    {
        return AccessibilityError::failure;
    }
    AccessibilityError setMessagingTimeout(const AccessibilityElement &, double seconds) override
    {
        messagingTimeout = seconds;
        return AccessibilityError::success;
    }

private:
    static QString key(const AccessibilityElement &element, const QString &attribute)
    {
        return u"%1/%2/%3"_s.arg(int(element.kind)).arg(element.identifier).arg(attribute);
    }
    QHash<QString, AccessibilityReading> m_readings;
};

const AccessibilityElement app{AccessibilityElement::Kind::application, 7, 0};
const AccessibilityElement window = TreeAccessibility::element(1);
const AccessibilityElement child = TreeAccessibility::element(2);

AccessibilityReading failing(AccessibilityError error)
{
    return AccessibilityReading{error, {}};
}

} // namespace

TEST(ReadinessCheckTest, WindowCheckPassesOnlyWhenNothingBlocks)
{
    using Setup = std::function<void(TreeAccessibility &)>;
    struct Case
    {
        const char *name;
        Setup setup;
        bool allows;
    };
    // The base tree: one standard window with one group child, modal unsupported.
    const Setup base = [](TreeAccessibility &tree) {
        tree.set(app, ax::windows, AccessibilityValue::elements({window}));
        tree.set(window, ax::children, AccessibilityValue::elements({child}));
        tree.set(child, ax::role, AccessibilityValue::text(ax::groupRole));
        tree.set(window, ax::subrole, AccessibilityValue::text(ax::standardWindowSubrole));
    };
    const auto with = [base](Setup more) {
        return Setup([base, more](TreeAccessibility &tree) {
            base(tree);
            more(tree);
        });
    };
    const Case cases[] = {
        {"standard window, modal unsupported", base, true},
        {"no windows at all", [](TreeAccessibility &tree) { tree.set(app, ax::windows, AccessibilityValue::elements({})); }, true},
        {"window list unreadable", with([](TreeAccessibility &tree) { tree.set(app, ax::windows, failing(AccessibilityError::cannotComplete)); }), false},
        {"window list is not elements", with([](TreeAccessibility &tree) { tree.set(app, ax::windows, AccessibilityValue::text(u"x"_s)); }), false},
        {"children unreadable", with([](TreeAccessibility &tree) { tree.set(window, ax::children, failing(AccessibilityError::attributeUnsupported)); }), false},
        {"a sheet child", with([](TreeAccessibility &tree) { tree.set(child, ax::role, AccessibilityValue::text(ax::sheetRole)); }), false},
        {"child role unreadable is passed over", with([](TreeAccessibility &tree) { tree.set(child, ax::role, failing(AccessibilityError::cannotComplete)); }), true},
        {"modal true", with([](TreeAccessibility &tree) { tree.set(window, ax::modal, AccessibilityValue::boolean(true)); }), false},
        {"modal false", with([](TreeAccessibility &tree) { tree.set(window, ax::modal, AccessibilityValue::boolean(false)); }), true},
        {"modal of another kind", with([](TreeAccessibility &tree) { tree.set(window, ax::modal, AccessibilityValue::number(1)); }), true},
        {"modal read fails otherwise", with([](TreeAccessibility &tree) { tree.set(window, ax::modal, failing(AccessibilityError::cannotComplete)); }), false},
        {"dialog subrole", with([](TreeAccessibility &tree) { tree.set(window, ax::subrole, AccessibilityValue::text(ax::dialogSubrole)); }), false},
        {"system dialog subrole", with([](TreeAccessibility &tree) { tree.set(window, ax::subrole, AccessibilityValue::text(ax::systemDialogSubrole)); }), false},
        {"other subrole text", with([](TreeAccessibility &tree) { tree.set(window, ax::subrole, AccessibilityValue::text(u"AXFloatingWindow"_s)); }), true},
        {"subrole not text counts as empty", with([](TreeAccessibility &tree) { tree.set(window, ax::subrole, AccessibilityValue::boolean(true)); }), true},
        {"subrole unsupported", with([](TreeAccessibility &tree) { tree.set(window, ax::subrole, failing(AccessibilityError::attributeUnsupported)); }), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TreeAccessibility tree;
        c.setup(tree);
        EXPECT_EQ(mailWindowsAllowHandoff(tree, 7), c.allows);
        EXPECT_EQ(tree.messagingTimeout, 2.0);
    }
}
