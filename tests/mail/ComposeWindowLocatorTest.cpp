/*
 * Drives the compose-window search and the synthetic clicks and keys against an accessibility tree
 * held in memory, so limits of depth, count and time can be tested exactly. The fake tree answers
 * attribute reads and also receives the posted input, so one object holds both what the tested
 * code sees and what it did. Tests build a window top down, make the call, then compare the
 * returned element or the recorded input. Waits run on a virtual clock, whose counted sleep shows
 * how long a search went on. Each table row gets its own tree and clock, as both keep state.
 */
#include "mail/ComposeWindowLocator.h"
#include "mail/MailServiceError.h"
#include "mail/SyntheticInput.h"
#include "platform/Clock.h"

#include <QHash>
#include <QRectF>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

const QString marker = u"Kestrelay-RTF-0F8E4C9A-1B2D-4E3F-8A7B-6C5D4E3F2A1B"_s;
constexpr qint64 pid = 77;

// A hand-built accessibility tree for shapes the local mail client never shows: deep nesting,
// elements without frames, crowded windows. Focusing an element focuses it; input is recorded.
class FakeAccessibilityTree : public AccessibilityApi, public EventPoster
{
public:
    // Children are listed in the order they were added, and the sibling-count cases depend on that
    // order. Identifiers are not reused, so equal elements are the same node.
    AccessibilityElement add(const AccessibilityElement &parent, QHash<QString, AccessibilityValue> attributes)
    {
        const AccessibilityElement element{AccessibilityElement::Kind::element, pid, m_next++};
        m_attributes.insert(element.identifier, std::move(attributes));
        m_parents.insert(element.identifier, parent);
        m_children[key(parent)].append(element);
        return element;
    }
    AccessibilityElement application() const { return applicationElement(pid); }
    void setWindowsUnreadable(bool unreadable) { m_windowsUnreadable = unreadable; }
    void set(const AccessibilityElement &element, const QString &attribute, const AccessibilityValue &value)
    {
        m_attributes[element.identifier].insert(attribute, value);
    }

    QList<QPointF> clicks;
    QList<KeyChord> keys;
    AccessibilityElement focused;

    bool isProcessTrusted() const override { return true; }
    void requestTrustPrompt() override {}
    AccessibilityElement applicationElement(qint64 processIdentifier) const override
    {
        return {AccessibilityElement::Kind::application, processIdentifier, 0};
    }
    AccessibilityElement systemWideElement() const override { return {AccessibilityElement::Kind::systemWide, 0, 0}; }
    // The structural attributes are answered from the tree before the stored ones are looked at,
    // so attributes passed to `add` can't override them. An element without children gives success
    // with an empty list, not an error.
    AccessibilityReading attributeValue(const AccessibilityElement &element, const QString &attribute) override
    {
        if (element.kind == AccessibilityElement::Kind::systemWide && attribute == ax::focusedUIElement)
            return focused.isNull()
                ? AccessibilityReading{AccessibilityError::noValue, {}}
                : AccessibilityReading{AccessibilityError::success, AccessibilityValue::element(focused)};
        if (element.kind == AccessibilityElement::Kind::application && attribute == ax::windows) {
            if (m_windowsUnreadable)
                return {AccessibilityError::cannotComplete, {}};
            return {AccessibilityError::success, AccessibilityValue::elements(m_children.value(key(element)))};
        }
        if (attribute == ax::children)
            return {AccessibilityError::success, AccessibilityValue::elements(m_children.value(key(element)))};
        // A window's parent is the application element, which was never added and so has no parent
        // of its own: a walk upward ends there with `attributeUnsupported`.
        if (attribute == ax::parent && m_parents.contains(element.identifier))
            return {AccessibilityError::success, AccessibilityValue::element(m_parents.value(element.identifier))};
        const auto attributes = m_attributes.value(element.identifier);
        if (!attributes.contains(attribute))
            return {AccessibilityError::attributeUnsupported, {}};
        return {AccessibilityError::success, attributes.value(attribute)};
    }
    // Only focusing has an effect. Other writes report success without being stored, so reading
    // the attribute back gives its old value. A false `focused` leaves the focus where it was.
    AccessibilityError setAttributeValue(const AccessibilityElement &element, const QString &attribute,
                                         const AccessibilityValue &value) override
    {
        if (attribute == ax::focused && value.booleanValue())
            focused = element;
        return AccessibilityError::success;
    }
    bool isAttributeSettable(const AccessibilityElement &, const QString &) override { return true; }
    AccessibilityError performAction(const AccessibilityElement &, const QString &) override
    {
        return AccessibilityError::success;
    }
    AccessibilityError setMessagingTimeout(const AccessibilityElement &, double) override
    {
        return AccessibilityError::success;
    }
    void postMouseClick(QPointF point) override { clicks.append(point); }
    void postKeyChord(KeyChord chord) override { keys.append(chord); }

private:
    // Windows are added below one application element and looked up with another, so both must
    // give the same key. Zero is free for it because element identifiers start at 1.
    static quint64 key(const AccessibilityElement &element)
    {
        return element.kind == AccessibilityElement::Kind::application ? 0 : element.identifier;
    }

    quint64 m_next = 1;
    QHash<quint64, QHash<QString, AccessibilityValue>> m_attributes;
    QHash<quint64, AccessibilityElement> m_parents;
    QHash<quint64, QList<AccessibilityElement>> m_children;
    bool m_windowsUnreadable = false;
};

QHash<QString, AccessibilityValue> framed(const QString &role, QRectF frame,
                                          QHash<QString, AccessibilityValue> more = {})
{
    more.insert(ax::role, AccessibilityValue::text(role));
    more.insert(ax::position, AccessibilityValue::point(frame.topLeft()));
    more.insert(ax::size, AccessibilityValue::size(frame.size()));
    return more;
}

AccessibilityElement window(FakeAccessibilityTree &tree, const QString &title)
{
    return tree.add(tree.application(),
                    framed(ax::windowRole, {100, 100, 800, 600}, {{ax::title, AccessibilityValue::text(title)}}));
}

// A chain of groups below the window; the last one shows the marker at `depth`.
AccessibilityElement markerAtDepth(FakeAccessibilityTree &tree, const AccessibilityElement &window, int depth)
{
    AccessibilityElement parent = window;
    // The marker's own level counts: depth 1 adds no group and puts the text directly in the
    // window, depth 13 adds 12 groups and the text is the thirteenth level.
    for (int d = 1; d < depth; ++d)
        parent = tree.add(parent, {{ax::role, AccessibilityValue::text(ax::groupRole)}});
    return tree.add(
        parent,
        framed(ax::staticTextRole, {120, 300, 500, 40}, {{ax::value, AccessibilityValue::text(marker + u"\n"_s)}}));
}

class ComposeWindowLocatorTest : public ::testing::Test
{
protected:
    FakeAccessibilityTree m_tree;
    VirtualClock m_clock;
    ComposeWindowLocator m_locator{m_tree, m_clock};
};

// A find needs a window title equal to the subject, the marker at most 13 levels down and a
// readable frame; each failing row breaks just one of these. The title in `other-title` begins
// with the subject, so a prefix match would wrongly succeed.
TEST_F(ComposeWindowLocatorTest, FindsTheMarkerOnlyInTheWindowTitledWithTheSubjectAndWithinDepth13)
{
    struct Case
    {
        const char *name;
        QString title;
        int depth;
        bool framedMarker;
        bool found;
    };
    const Case cases[] = {
        {"shallow", u"Hej Bo"_s, 1, true, true},
        {"depth-13", u"Hej Bo"_s, 13, true, true},
        {"depth-14", u"Hej Bo"_s, 14, true, false},
        {"other-title", u"Hej Bo – Utkast"_s, 1, true, false},
        {"marker-without-frame", u"Hej Bo"_s, 2, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeAccessibilityTree tree;
        VirtualClock clock;
        ComposeWindowLocator locator(tree, clock);
        const AccessibilityElement w = window(tree, c.title);
        const AccessibilityElement shown = markerAtDepth(tree, w, c.depth);
        // A text where a size belongs leaves role, position and marker text intact, so the missing
        // frame is the only reason for the miss.
        if (!c.framedMarker)
            tree.set(shown, ax::size, AccessibilityValue::text(u"none"_s));

        const auto match = locator.findComposeTarget(pid, {marker}, u"Hej Bo"_s);
        EXPECT_EQ(match.has_value(), c.found);
        if (match) {
            EXPECT_EQ(match->window, w);
            EXPECT_EQ(match->element, shown);
            EXPECT_EQ(match->width, 500.0);
        } else {
            // A search that gave up after one look would stay below 3.0. The upper bound leaves
            // less than 0.2 seconds for overshoot, so a wait that started over would be noticed.
            EXPECT_GE(clock.blockingSleepSeconds(), 3.0) << "searched until the deadline";
            EXPECT_LT(clock.blockingSleepSeconds(), 3.2);
        }
    }
}

TEST_F(ComposeWindowLocatorTest, FindsTheBodyAmongTheFirstFourteenElementsUpward)
{
    const AccessibilityElement w = window(m_tree, u"Hej"_s);
    const AccessibilityElement area = m_tree.add(w, framed(ax::webAreaRole, {100, 200, 800, 400}));
    AccessibilityElement inner = area;
    // The start element counts as the first of the fourteen. With 13 groups below the web area,
    // `inner` is number 1 and the area number 14; the further group added below makes the area
    // number 15, out of reach.
    for (int i = 0; i < 13; ++i)
        inner = m_tree.add(inner, {{ax::role, AccessibilityValue::text(ax::groupRole)}});
    EXPECT_EQ(m_locator.composeBodyElement(inner), area) << "13 ancestors up";
    const AccessibilityElement tooDeep = m_tree.add(inner, {{ax::role, AccessibilityValue::text(ax::groupRole)}});
    EXPECT_EQ(m_locator.composeBodyElement(tooDeep), std::nullopt);
}

TEST_F(ComposeWindowLocatorTest, ReadsTheSenderFromTheFromMenuWithoutEnteringTextOrMenus)
{
    struct Case
    {
        const char *name;
        std::function<AccessibilityElement(FakeAccessibilityTree &, const AccessibilityElement &)> placeMenuUnder;
        int crowd; // elements listed before the menu's branch
        std::optional<QString> expected;
    };
    const auto direct = [](FakeAccessibilityTree &, const AccessibilityElement &w) { return w; };
    const auto inTextArea = [](FakeAccessibilityTree &tree, const AccessibilityElement &w) {
        return tree.add(w, framed(ax::textAreaRole, {0, 0, 10, 10}));
    };
    const auto deep = [](FakeAccessibilityTree &tree, const AccessibilityElement &w) {
        AccessibilityElement parent = w;
        for (int d = 0; d < 4; ++d)
            parent = tree.add(parent, {{ax::role, AccessibilityValue::text(ax::groupRole)}});
        return parent;
    };
    // With 62 buttons before it, the menu is element 64 when the window is counted as the first;
    // with 63 it is element 65 and is missed. The result is then empty instead of a guess, just as
    // for a menu too deep or inside a text area.
    const Case cases[] = {
        {"in-the-window", direct, 0, u"Ann Ek"_s},       {"inside-a-text-area", inTextArea, 0, std::nullopt},
        {"below-depth-4", deep, 0, std::nullopt},        {"after-62-siblings", direct, 62, u"Ann Ek"_s},
        {"after-63-siblings", direct, 63, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeAccessibilityTree tree;
        VirtualClock clock;
        ComposeWindowLocator locator(tree, clock);
        const AccessibilityElement w = window(tree, u"Hej"_s);
        for (int i = 0; i < c.crowd; ++i)
            tree.add(w, {{ax::role, AccessibilityValue::text(ax::buttonRole)}});
        // The address is asked for in lower case while the menu shows it partly in capitals, so
        // the comparison must ignore case. The name is what stands before the dash, without the
        // space around it: `Ann Ek`.
        tree.add(c.placeMenuUnder(tree, w),
                 {{ax::role, AccessibilityValue::text(ax::popUpButtonRole)},
                  {ax::identifier, AccessibilityValue::text(u"popup_from"_s)},
                  {ax::value, AccessibilityValue::text(u"Ann Ek \u2013 ANN@example.com"_s)}});
        EXPECT_EQ(locator.senderDisplayName(w, u"ann@example.com"_s), c.expected);
    }
}

TEST_F(ComposeWindowLocatorTest, TellsAnUnreadableWindowListFromAClosedWindow)
{
    const AccessibilityElement w = window(m_tree, u"Hej"_s);
    EXPECT_EQ(m_locator.composeWindowPresence(w, pid), ComposeWindowPresence::present);
    EXPECT_EQ(m_locator.composeWindowPresence({AccessibilityElement::Kind::element, pid, 999}, pid),
              ComposeWindowPresence::absent);
    // The window is still in the tree here. A failed read says nothing about it, so the answer
    // must be `unknown`; reporting `absent` would make a caller believe that the window had
    // closed.
    m_tree.setWindowsUnreadable(true);
    EXPECT_EQ(m_locator.composeWindowPresence(w, pid), ComposeWindowPresence::unknown);
}

TEST(SyntheticInputTest, ClicksTheMiddleButNeverTheVeryCornerOfTheBody)
{
    struct Case
    {
        const char *name;
        QRectF frame;
        QPointF click;
    };
    // The click is half the size in from the corner, but at least 8 across and 4 down. In the
    // small frame half is 5 and 3, so the minimum applies: 100 + 8 and 200 + 4. In the large one
    // half is 200 and 150, which gives 300 and 350.
    const Case cases[] = {
        {"small", {100, 200, 10, 6}, {108, 204}},
        {"large", {100, 200, 400, 300}, {300, 350}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeAccessibilityTree tree;
        VirtualClock clock;
        SyntheticInput input(tree, tree, clock);
        const AccessibilityElement w = window(tree, u"Hej"_s);
        const AccessibilityElement body = tree.add(w, framed(ax::webAreaRole, c.frame));
        input.focusComposeElement({w, body, c.frame.x(), c.frame.y(), c.frame.width(), c.frame.height()});
        EXPECT_EQ(tree.clicks, QList<QPointF>{c.click});
    }
}

TEST(SyntheticInputTest, PastesNothingWhenTheMarkerIsAlreadyGone)
{
    FakeAccessibilityTree tree;
    VirtualClock clock;
    SyntheticInput input(tree, tree, clock);
    const AccessibilityElement w = window(tree, u"Hej"_s);
    const AccessibilityElement body = tree.add(
        w, framed(ax::webAreaRole, {100, 200, 400, 300}, {{ax::value, AccessibilityValue::text(u"Hej Bo!"_s)}}));
    // The body shows text without the marker, so there is nothing left to replace. Pasting again
    // would change a body that has already been filled, hence neither a click nor a key may go
    // out.
    input.pasteBody(w, body, pid, marker);
    EXPECT_TRUE(tree.keys.isEmpty());
    EXPECT_TRUE(tree.clicks.isEmpty());
}

TEST(SyntheticInputTest, SendsEvenWhenTheWindowListCannotBeRead)
{
    FakeAccessibilityTree tree;
    VirtualClock clock;
    SyntheticInput input(tree, tree, clock);
    const AccessibilityElement w = window(tree, u"Hej"_s);
    const AccessibilityElement body = tree.add(w, framed(ax::webAreaRole, {100, 200, 400, 300}));
    // An unreadable list leaves it open whether the window still exists, and that doubt alone must
    // not hold the message back. Window and body are in the tree, so the focus can still be set
    // and read back.
    tree.setWindowsUnreadable(true);
    input.sendComposedMessage(w, body, pid);
    EXPECT_EQ(tree.keys, QList<KeyChord>{keyChords::sendMessage});
}

} // namespace
