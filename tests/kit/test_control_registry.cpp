// The registry every platform keeps its controls in: handles, events,
// shortcuts, and a wrong handle stopping the program in every build.
#include <gtest/gtest.h>

#include "control_registry.h"

namespace waves::ui {
namespace {

TEST(ControlRegistry, EventsReachTheHandlerGivenAtCreation) {
  ControlRegistry registry;
  int clicks = 0, changes = 0;
  const Control button = registry.add(ControlKind::Button, [&] { ++clicks; });
  const Control label = registry.add(ControlKind::Label, nullptr);
  const Control bar = registry.add(ControlKind::ScrollBar, [&] { ++changes; });
  // Indexes count up from 0 in the order of adding, whatever the kind: the label between them
  // takes 1, so the bar gets 2.
  EXPECT_EQ(button.index(), 0);
  EXPECT_EQ(bar.index(), 2);
  // Fired in another order than added, with a counter for each handler: an event sent to the wrong
  // control would leave one count off 1.
  registry.fire(bar);
  registry.fire(button);
  registry.fire(label);       // no handler: nothing
  registry.fire(Control(9));  // a stale event of the page: dropped
  registry.fire(Control());   // likewise
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(registry.check(bar, ControlKind::ScrollBar));
}

TEST(ControlRegistry, ShortcutsMatchTheCharacterWhateverItsCase) {
  ControlRegistry registry;
  int k = 0, less = 0;
  registry.addShortcut("K", [&] { ++k; });
  registry.addShortcut("<", [&] { ++less; });
  registry.addShortcut("too long", [&] { ADD_FAILURE() << "not a shortcut"; });
  EXPECT_TRUE(registry.keyTyped(U'k'));
  EXPECT_TRUE(registry.keyTyped(U'K'));
  EXPECT_TRUE(registry.keyTyped(U'<'));
  EXPECT_FALSE(registry.keyTyped(U'>'));
  // The first letter of "too long" must not match either: a text of several characters is no
  // shortcut.
  EXPECT_FALSE(registry.keyTyped(U't'));
  EXPECT_EQ(k, 2);
  EXPECT_EQ(less, 1);
}

TEST(ControlRegistryDeathTest, AWrongHandleStopsEveryBuildWithTheWindowsName) {
  // In this style each death test runs the test program anew for the dying statement, so the
  // registry is set up again there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ControlRegistry registry;
  registry.setWindowName("YOU CAN MAKE 2 MEDIA");
  const Control label = registry.add(ControlKind::Label, nullptr);
  EXPECT_DEATH(registry.check(Control(3)),
               "no control of this kind has handle 3 on the window "
               "\"YOU CAN MAKE 2 MEDIA\"");
  // A default Control carries index -1, which no added control has.
  EXPECT_DEATH(registry.check(Control()), "handle -1");
  // Handle 0 exists but belongs to a label, so asking for it as a scroll bar stops the program
  // too.
  EXPECT_DEATH(registry.check(label, ControlKind::ScrollBar), "handle 0");
}

}  // namespace
}  // namespace waves::ui
