/*
 * Feeds small accessibility trees to mailWindowsAllowHandoff and checks when the mail client's
 * windows permit a handoff. Each table row builds a tree through its setup function, often by
 * changing one reading of a shared harmless base. Together the rows separate readings that must
 * succeed from those that may be missing: an unreadable window list, child list or subrole blocks,
 * while an unsupported modal attribute or an unreadable child role does not.
 */
#include "MailServiceTestSupport.h"

#include "mail/ReadinessCheck.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The 7 must equal the number passed to mailWindowsAllowHandoff below, otherwise the check would
// ask about an application the tree knows nothing of.
const AccessibilityElement app{AccessibilityElement::Kind::application, 7, 0};
const AccessibilityElement window = TreeAccessibility::element(1);
const AccessibilityElement child = TreeAccessibility::element(2);

// Stands for a read that went wrong: the error is set and the value stays empty.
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
    // Runs the base first so that the extra step can overwrite its readings. Both functions are
    // captured by value because the returned Setup is called long after this lambda has finished.
    const auto with = [base](Setup more) {
        return Setup([base, more](TreeAccessibility &tree) {
            base(tree);
            more(tree);
        });
    };
    const Case cases[] = {
        {"standard window, modal unsupported", base, true},
        {"no windows at all",
         [](TreeAccessibility &tree) { tree.set(app, ax::windows, AccessibilityValue::elements({})); }, true},
        {"window list unreadable",
         with([](TreeAccessibility &tree) { tree.set(app, ax::windows, failing(AccessibilityError::cannotComplete)); }),
         false},
        {"window list is not elements",
         with([](TreeAccessibility &tree) { tree.set(app, ax::windows, AccessibilityValue::text(u"x"_s)); }), false},
        {"children unreadable", with([](TreeAccessibility &tree) {
             // The same error that is harmless for the modal attribute blocks here, since without
             // the children a sheet could not be ruled out.
             tree.set(window, ax::children, failing(AccessibilityError::attributeUnsupported));
         }),
         false},
        {"a sheet child",
         with([](TreeAccessibility &tree) { tree.set(child, ax::role, AccessibilityValue::text(ax::sheetRole)); }),
         false},
        {"child role unreadable is passed over",
         with([](TreeAccessibility &tree) { tree.set(child, ax::role, failing(AccessibilityError::cannotComplete)); }),
         true},
        {"modal true",
         with([](TreeAccessibility &tree) { tree.set(window, ax::modal, AccessibilityValue::boolean(true)); }), false},
        {"modal false",
         with([](TreeAccessibility &tree) { tree.set(window, ax::modal, AccessibilityValue::boolean(false)); }), true},
        {"modal of another kind",
         with([](TreeAccessibility &tree) { tree.set(window, ax::modal, AccessibilityValue::number(1)); }), true},
        {"modal read fails otherwise", with([](TreeAccessibility &tree) {
             // Only "unsupported" is excused for modal, as in the base row. With cannotComplete
             // the window might be modal, so the answer is no.
             tree.set(window, ax::modal, failing(AccessibilityError::cannotComplete));
         }),
         false},
        {"dialog subrole", with([](TreeAccessibility &tree) {
             tree.set(window, ax::subrole, AccessibilityValue::text(ax::dialogSubrole));
         }),
         false},
        {"system dialog subrole", with([](TreeAccessibility &tree) {
             tree.set(window, ax::subrole, AccessibilityValue::text(ax::systemDialogSubrole));
         }),
         false},
        {"other subrole text", with([](TreeAccessibility &tree) {
             tree.set(window, ax::subrole, AccessibilityValue::text(u"AXFloatingWindow"_s));
         }),
         true},
        {"subrole not text counts as empty",
         with([](TreeAccessibility &tree) { tree.set(window, ax::subrole, AccessibilityValue::boolean(true)); }), true},
        {"subrole unsupported", with([](TreeAccessibility &tree) {
             // A failed subrole read blocks, even as unsupported, whereas the row above reads
             // successfully, gets a non-text value and passes.
             tree.set(window, ax::subrole, failing(AccessibilityError::attributeUnsupported));
         }),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TreeAccessibility tree;
        c.setup(tree);
        EXPECT_EQ(mailWindowsAllowHandoff(tree, 7), c.allows);
        // Holds for refused rows too, so the timeout has to be set even when the check ends at the
        // unreadable window list.
        EXPECT_EQ(tree.messagingTimeout, 2.0);
    }
}
