/*
 * Checks a Form from two sides at once: a case calls the form as the program does, while the probe
 * clicks, types and reads the screen as the user does. RunContractCase makes a fresh form with its
 * probe and hands both to one case from the table. The case adds what controls it needs, opens the
 * form, acts on it and gathers a sentence for each expectation that failed, so an empty list means
 * that all held. A failed check does not end its case, and later checks build on the state earlier
 * ones left, so the order of the steps within a case matters.
 */
#include "form_contract.h"

namespace waves::testing {
namespace {

using ui::Control;

// A form maker wants a listener, but the cases learn what they need from the form's own calls, the
// probe and the handlers they pass in, so ticks and closings are dropped here.
class Listener final : public ui::FormListener {
 public:
  void onTick() override {}
  void onClosed() override {}
};

// What a case found, in its words.
class Findings {
 public:
  // Records only a failure and carries on, so one run can report several; the words should
  // therefore make sense on their own.
  void expect(bool ok, const std::string& what) {
    if (!ok) failures.push_back(what);
  }
  // Both values must be of one type for T to be deduced, which is why callers wrap literals as
  // std::string("..."). The comparison is exact, for floats too, and the values themselves are not
  // reported.
  template <class T>
  void equal(const T& seen, const T& wanted, const std::string& what) {
    if (!(seen == wanted)) failures.push_back(what);
  }
  std::vector<std::string> failures;
};

// In twips, 15 to a pixel at 96 per inch: 100 by 25 pixels. The controls placed below it start at
// 600 or lower, clear of its bottom edge at 120 + 375 = 495.
constexpr ui::TwipsRect kPlace{120, 120, 1500, 375};
// Lowest value, highest value, step, page and starting value. The counts and values expected in
// the scroll bar cases are worked out from these numbers.
constexpr ui::ScrollRange kRange{1, 200, 1, 10, 5};

// One control of every kind, the button counting its clicks; the form opened.
std::vector<Control> OneOfEachKind(ui::Form& form, int& clicks) {
  // A braced list is evaluated left to right, so the controls are added in this order and the
  // button is controls[0], which the callers click. The button's handler keeps a reference to
  // clicks, so the caller's counter must outlive any click.
  std::vector<Control> controls = {
      form.addButton("button", "GO", kPlace, [&clicks] { ++clicks; }),
      form.addLabel("label", "text", {120, 600, 1500, 375}, {}),
      form.addScrollBar("bar", ui::Orientation::Horizontal, {120, 1080, 1500, 255}, kRange, true,
                        [] {}),
      form.addOption("option", "ONE", {120, 1440, 1500, 375}, {}, false, [] {}),
      form.addTextBox("box", {120, 1920, 1500, 375}),
  };
  form.open();
  return controls;
}

// The state is set through the form and read through the probe, so a form that merely remembers
// the flag without showing it fails.
std::vector<std::string> EnabledOnEveryKind(ui::Form& form, FormProbe& probe) {
  Findings f;
  int clicks = 0;
  const std::vector<Control> controls = OneOfEachKind(form, clicks);
  for (const Control c : controls) {
    form.setEnabled(c, false);
    f.expect(!probe.enabled(c), "control " + std::to_string(c.index()) + " shows as disabled");
  }
  // This click must leave the count at 0. The same click after enabling must bring it to 1, which
  // also shows that the probe's clicks do reach the button.
  probe.click(controls[0]);
  f.equal(clicks, 0, "a disabled button takes no click");
  for (const Control c : controls) {
    form.setEnabled(c, true);
    f.expect(probe.enabled(c), "control " + std::to_string(c.index()) + " enabled again");
  }
  probe.click(controls[0]);
  f.equal(clicks, 1, "an enabled button's click runs its handler once");
  return f.failures;
}

// Every control is hidden in turn, but only the button is shown again, as its click can then prove
// that it works and is not just drawn.
std::vector<std::string> VisibleOnEveryKind(ui::Form& form, FormProbe& probe) {
  Findings f;
  int clicks = 0;
  const std::vector<Control> controls = OneOfEachKind(form, clicks);
  for (const Control c : controls) {
    f.expect(probe.visible(c), "control " + std::to_string(c.index()) + " shown at first");
    form.setVisible(c, false);
    f.expect(!probe.visible(c), "control " + std::to_string(c.index()) + " hidden");
  }
  form.setVisible(controls[0], true);
  f.expect(probe.visible(controls[0]), "shown again");
  probe.click(controls[0]);
  f.equal(clicks, 1, "a button shown again takes its click");
  return f.failures;
}

std::vector<std::string> ScrollValueAndItsHandler(ui::Form& form, FormProbe& probe) {
  Findings f;
  int changes = 0;
  const Control bar = form.addScrollBar("bar", ui::Orientation::Horizontal, kPlace, kRange, true,
                                        [&] { ++changes; });
  form.open();
  f.equal(form.scrollValue(bar), 5, "the design value");
  form.setScrollValue(bar, 5);
  // The count is still 0 after opening as well, so neither showing the design value nor setting it
  // again may run the handler.
  f.equal(changes, 0, "the same value runs nothing");
  form.setScrollValue(bar, 60);
  f.equal(form.scrollValue(bar), 60, "a new value");
  f.equal(changes, 1, "a new value runs the change handler once, within the call");
  // The value goes from 60 to 200, not to 500. Since 200 differs from 60 the handler runs; had the
  // bar stood at 200 already, nothing would have changed.
  form.setScrollValue(bar, 500);
  f.equal(form.scrollValue(bar), 200, "a value beyond the range is held at its end");
  f.equal(changes, 2, "and is a change");
  probe.userScroll(bar, 7);
  f.equal(form.scrollValue(bar), 7, "a user's value");
  f.equal(changes, 3, "a user's change runs the handler");
  return f.failures;
}

std::vector<std::string> OptionsAreExclusive(ui::Form& form, FormProbe& probe) {
  Findings f;
  int first = 0, second = 0;
  const Control a = form.addOption("a", "FIXED", kPlace, {}, true, [&] { ++first; });
  const Control b =
      form.addOption("b", "FREE", {120, 600, 1500, 375}, {}, false, [&] { ++second; });
  form.open();
  f.expect(form.optionValue(a) && !form.optionValue(b), "the design selection");
  probe.click(b);
  f.expect(!form.optionValue(a) && form.optionValue(b), "selecting one deselects the other");
  f.equal(second, 1, "the option selected runs its handler");
  // This also covers the opening: showing the option selected by design must not run its handler.
  f.equal(first, 0, "the option deselected runs nothing");
  probe.click(b);
  f.equal(second, 1, "selecting the selected one runs nothing");
  return f.failures;
}

// Chosen by the program (a lesson): as a click on it, but the focus stays.
// A link copied: the lesson at its end (the desktop's is the lesson itself,
// the page's its own address with the lesson after '#').
std::vector<std::string> ChooseOptionAndCopyLink(ui::Form& form, FormProbe& probe) {
  Findings f;
  int first = 0, second = 0;
  const Control a = form.addOption("a", "FIXED", kPlace, {}, true, [&] { ++first; });
  const Control b =
      form.addOption("b", "FREE", {120, 600, 1500, 375}, {}, false, [&] { ++second; });
  const Control go = form.addButton("go", "START", {120, 1080, 1500, 495}, [] {});
  // Puts the focus on a control that is not an option, so that a focus moved by chooseOption would
  // show below.
  form.setFirstFocus(go);
  form.open();
  form.chooseOption(b);
  f.expect(!form.optionValue(a) && form.optionValue(b), "the option chosen is selected alone");
  f.equal(second, 1, "its handler runs");
  f.equal(first, 0, "the other's does not");
  form.chooseOption(b);
  f.equal(second, 1, "choosing the selected one runs nothing");
  f.equal(probe.focused(), go.index(), "the focus stays where it was");
  const std::string link = form.copyLink("c2=0.10&end=free");
  const std::string tail = "c2=0.10&end=free";
  // The size is compared first because the subtraction is unsigned: with a link shorter than the
  // tail it would wrap round, and compare would throw for a position past the end.
  f.expect(
      link.size() >= tail.size() && link.compare(link.size() - tail.size(), tail.size(), tail) == 0,
      "the link copied ends with the lesson: " + link);
  return f.failures;
}

// A file the program saves arrives whole, under the name the program gave,
// and the save says so; a picture arrives too (the page draws it after the
// save returns: there only the name is known then).
std::vector<std::string> SavedFilesArrive(ui::Form& form, FormProbe& probe) {
  Findings f;
  form.addButton("go", "DATA", kPlace, [] {});
  form.open();
  // 19 bytes with its two line ends; a save that turned each into a carriage return and a line
  // feed would deliver 21 and fail the size check.
  const std::string bytes = "frame,particle\n0,0\n";
  std::string said;
  // The lambda both keeps the answer for the check below and returns it to the probe, which may
  // need the name to find the file.
  const auto data =
      probe.finishSave([&] { return said = form.saveFile("run.csv", "text/csv", bytes); });
  f.equal(said, std::string("run.csv"), "the save answers the name it saved under");
  f.expect(data && data->name == "run.csv" && data->size == bytes.size(),
           "the file arrived whole: " +
               (data ? data->name + ", " + std::to_string(data->size) : std::string("nothing")));
  const auto picture =
      probe.finishSave([&] { return said = form.savePicture("run.png", "c1=0.30"); });
  f.equal(said, std::string("run.png"), "the picture's save answers its name");
  // Nothing arriving is accepted here, unlike for the data file above; a picture that did arrive
  // must have the right name and some content.
  f.expect(!picture || (picture->name == "run.png" && picture->size > 0),
           "the picture arrived under its name, not empty");
  return f.failures;
}

std::vector<std::string> TextsReachTheScreen(ui::Form& form, FormProbe& probe) {
  Findings f;
  const Control label = form.addLabel("label", "", kPlace, {});
  const Control box = form.addTextBox("box", {120, 600, 4215, 375});
  const Control button = form.addButton("button", "PAUSE", {120, 1080, 1500, 495}, [] {});
  form.open();
  form.setLabelText(label, "c1 = 0.30");
  form.setBoxText(box, "A1/A0 =-0.42 B1/A0 = 0.58");
  form.setButtonCaption(button, "CONTINUE");
  f.equal(probe.shownText(label), std::string("c1 = 0.30"), "a label's text");
  f.equal(probe.shownText(box), std::string("A1/A0 =-0.42 B1/A0 = 0.58"), "a text box's text");
  f.equal(probe.shownText(button), std::string("CONTINUE"), "a button's caption");
  probe.typeText(box, "0.99");
  f.equal(probe.shownText(box), std::string("A1/A0 =-0.42 B1/A0 = 0.58"),
          "typing does not change a text box: the program's text stays");
  // The signs outside ASCII test the encoding, and the tags must stay visible: a label that
  // detects rich text by itself would swallow them and show bold text.
  form.setLabelText(label, "\u00bd\u00d7 <b>not markup</b>");
  f.equal(probe.shownText(label), std::string("\u00bd\u00d7 <b>not markup</b>"),
          "text is shown as it is, not as markup");
  return f.failures;
}

// An entry takes what the user types, shortcut letters and the language's
// decimal comma included, and tells the program once the user is done.
std::vector<std::string> EntriesTakeWhatIsTyped(ui::Form& form, FormProbe& probe) {
  Findings f;
  int done = 0, k = 0;
  const Control entry = form.addEntry("entry", {120, 600, 1500, 375}, [&] { ++done; });
  form.addShortcut("K", [&] { ++k; });
  form.open();
  form.setBoxText(entry, "-0.40");
  f.equal(probe.shownText(entry), std::string("-0.40"), "the program writes an entry");
  f.equal(form.boxText(entry), std::string("-0.40"), "and reads back what it wrote");
  f.equal(done, 0, "writing an entry runs nothing");
  // Emptied so that the text read back is only what is typed next. This write must not run the
  // handler either, since the count is expected to be exactly 1 at the end.
  form.setBoxText(entry, "");
  // The k is typed while a shortcut for K is registered, so a shortcut that takes keys ahead of
  // the entry would both lose the letter and raise the count.
  probe.typeText(entry, "-0,4k");
  f.equal(form.boxText(entry), std::string("-0,4k"), "the program reads what was typed");
  f.equal(k, 0, "a letter typed into an entry is the entry's, not a shortcut's");
  probe.finishEntry(entry);
  f.equal(done, 1, "Enter tells the program the entry is done");
  return f.failures;
}

std::vector<std::string> ShortcutsMatchTheCharacter(ui::Form& form, FormProbe& probe) {
  Findings f;
  int k = 0, less = 0;
  form.addButton("button", "GO", kPlace, [] {});
  form.addShortcut("K", [&] { ++k; });
  form.addShortcut("<", [&] { ++less; });
  form.open();
  probe.typeKey(U'k');
  probe.typeKey(U'K');
  f.equal(k, 2, "a letter's shortcut, in either case");
  probe.typeKey(U'<');
  f.equal(less, 1, "a sign's shortcut");
  probe.typeKey(U'j');
  // Two from the letter and one from the sign: the sum stays 3 only if the unknown key ran neither
  // handler.
  f.equal(k + less, 3, "a key without a shortcut runs nothing");
  return f.failures;
}

std::vector<std::string> TimerState(ui::Form& form, FormProbe&) {
  Findings f;
  form.open();
  ui::TimerModel& timer = form.timer();
  timer.setInterval(0);
  f.equal(timer.interval(), 1, "an interval below 1 ms is 1");
  timer.setInterval(5);
  f.equal(timer.interval(), 5, "the interval set is the one read back");
  timer.setOn(true);
  f.expect(timer.on(), "switched on");
  timer.setOn(false);
  f.expect(!timer.on(), "switched off");
  return f.failures;
}

std::vector<std::string> SurfaceCoordinates(ui::Form& form, FormProbe&) {
  Findings f;
  form.open();
  ui::Scene& surface = form.surface();
  // The arguments are x1, y1, x2, y2. The width is 1083 - (-45) = 1128 and the height -0.3 - 0.62
  // = -0.92; the check repeats that subtraction in float, so exact equality is fair.
  surface.setUserCoordinates(-45.0F, 0.62F, 1083.0F, -0.3F);
  const ui::UserCoordinates c = surface.userCoordinates();
  f.equal(c.top, 0.62F, "top is y1");
  f.equal(c.height, -0.3F - 0.62F, "height is y2 - y1, negative when y grows upwards");
  f.equal(c.width, 1128.0F, "width is x2 - x1");
  // x1 equals x2, which would give a width of 0. The call must leave the former system in place,
  // so the width read next is still 1128.
  surface.setUserCoordinates(1.0F, 1.0F, 1.0F, 2.0F);
  f.equal(surface.userCoordinates().width, 1128.0F, "a system without extent is refused");
  const ui::ScreenSize client = form.clientSizeTwips();
  f.expect(client.width > 0 && client.height > 0, "an open window has a client area");
  return f.failures;
}

std::vector<std::string> ScrollBarKeys(ui::Form& form, FormProbe& probe) {
  Findings f;
  int changes = 0;
  const Control bar = form.addScrollBar("bar", ui::Orientation::Horizontal, kPlace, kRange, true,
                                        [&] { ++changes; });
  // Runs from -20 to 20 with a step of 1 and a page of 2, starting at 5. Its values grow
  // downwards: Up gives 5 - 1 = 4, then Page Down 4 + 2 = 6.
  const Control upright =
      form.addScrollBar("upright", ui::Orientation::Vertical, {3000, 120, 255, 1575},
                        {-20, 20, 1, 2, 5}, true, [] {});
  form.open();
  // Lying down, the bar sets a number as a slider does: up is more.
  probe.pressKey(bar, ui::NavigationKey::Right);
  f.equal(form.scrollValue(bar), 6, "Right: a step towards the far end");
  probe.pressKey(bar, ui::NavigationKey::PageUp);
  f.equal(form.scrollValue(bar), 16, "Page Up: a page more");
  probe.pressKey(bar, ui::NavigationKey::Down);
  f.equal(form.scrollValue(bar), 15, "Down: a step less");
  probe.pressKey(bar, ui::NavigationKey::End);
  f.equal(form.scrollValue(bar), 200, "End: the far end");
  probe.pressKey(bar, ui::NavigationKey::Right);
  f.equal(form.scrollValue(bar), 200, "held at the end");
  // The four are 5 to 6, 6 to 16, 16 to 15 and 15 to 200; the second Right finds the bar at 200
  // and changes nothing.
  f.equal(changes, 4, "each change runs the handler, a key at the end runs nothing");
  // Standing upright, up is up on the screen: towards the top end.
  probe.pressKey(upright, ui::NavigationKey::Up);
  f.equal(form.scrollValue(upright), 4, "Up on an upright bar: the thumb up");
  probe.pressKey(upright, ui::NavigationKey::PageDown);
  f.equal(form.scrollValue(upright), 6, "Page Down on an upright bar: the thumb a page down");
  form.setEnabled(bar, false);
  // Home would take an enabled bar to 1, so a value still at 200 shows that the key was ignored.
  probe.pressKey(bar, ui::NavigationKey::Home);
  f.equal(form.scrollValue(bar), 200, "a disabled bar takes no key");
  return f.failures;
}

std::vector<std::string> ADraggedThumbSetsTheValueWhenLetGo(ui::Form& form, FormProbe& probe) {
  Findings f;
  int changes = 0;
  const Control bar = form.addScrollBar("bar", ui::Orientation::Horizontal, kPlace, kRange, true,
                                        [&] { ++changes; });
  form.open();
  probe.holdThumb(bar, 150);
  f.equal(form.scrollValue(bar), 5, "held: the value is as it was");
  f.equal(changes, 0, "held: nothing has run");
  probe.letGo(bar);
  // Not compared with 150 exactly: the bar is about 100 pixels long for 200 values, so one pixel
  // of the thumb's way spans two values or more.
  f.expect(form.scrollValue(bar) > 100, "let go: the value where the thumb is");
  f.equal(changes, 1, "let go: the handler runs once");
  return f.failures;
}

std::vector<std::string> CaptionsFitTheirButtons(ui::Form& form, FormProbe& probe) {
  Findings f;
  // 8.25 points are 8.25 * 96 / 72 = 11 pixels, the size expected below of a caption that fits.
  form.setWindowFont(ui::FontChoice{8.25, false});
  const Control narrow =
      form.addButton("narrow", "NO INITIAL DISPLACEMENT", {120, 120, 1935, 495}, [] {});
  const Control wide = form.addButton("wide", "GO", {120, 720, 1935, 495}, [] {});
  form.open();
  const std::optional<int> small = probe.captionSize(narrow);
  const std::optional<int> designed = probe.captionSize(wide);
  if (!small || !designed) return f.failures;  // a platform without fonts
  f.equal(*designed, 11, "a caption that fits keeps the window's 11 pixels");
  f.expect(*small < 11 && *small >= 8, "a caption too wide is set smaller, not below 8");
  return f.failures;
}

std::vector<std::string> TheFirstFocusIsTheOneNamed(ui::Form& form, FormProbe& probe) {
  Findings f;
  const Control end = form.addButton("end", "END", kPlace, [] {});
  const Control next = form.addButton("next", "NEXT", {120, 600, 1500, 375}, [] {});
  // The control named for the focus is second both in the tab order and in the order of adding, so
  // a form that just focuses the first one fails.
  form.setTabOrder({end, next});
  form.setFirstFocus(next);
  form.open();
  f.equal(probe.focused(), next.index(), "the control named has the focus when the window opens");
  return f.failures;
}

// A desktop window takes the bounds it is given and leaves its size to the
// user; a page's window covers the viewport whatever the bounds, and shows
// the whole of a content larger than the viewport scaled down.
std::vector<std::string> BoundsAndMinimumSize(ui::Form& form, FormProbe& probe) {
  Findings f;
  const ui::ScreenSize screen = probe.screenSize();
  form.setWindowBounds(0, 0, 640, 480);
  // Twice the screen's width can never fit, so the minimum conflicts with the 640 asked for above,
  // and the form must settle it in one of the two ways checked below.
  form.setMinimumClientSize(ui::TwipsOfPixels(screen.width * 2), ui::TwipsOfPixels(200));
  form.open();
  const ui::ScreenSize client = probe.shownClientSize();
  const double scale = probe.shownScale();
  // The scale tells which kind of window this is. On a screen 800 wide the content needs 1600, and
  // at a scale of 0.5 it covers 800; the half pixel allows for rounding.
  if (scale < 1.0) {
    f.expect(client.width * scale <= screen.width + 0.5, "scaled down to fit the screen");
    f.equal(client.width, screen.width * 2, "the whole content, at the size it needs");
  } else {
    f.expect(client.width <= 640, "the bounds asked for hold; the size is the user's");
  }
  const ui::ScreenSize twips = form.clientSizeTwips();
  f.equal(twips.width, ui::TwipsOfPixels(client.width), "the program sees the client area shown");
  return f.failures;
}

// SPEAK: each text reaches the platform's speech with the program's
// language, in the order said; the voice it takes is named, where there is
// one, and stopping is no fault with nothing being said.
std::vector<std::string> SpeechReachesThePlatform(ui::Form& form, FormProbe& probe) {
  Findings f;
  form.open();
  form.stopSpeaking();
  form.speak("frame 82: the pulse's front reaches the junction (particle 18)", "en");
  form.speak("καρέ 103: ο παλμός χωρίζεται", "el");
  form.speak("quadro 120", "pt-BR");
  // Read before the stop at the end, so that the list is taken while nothing has been cancelled
  // since the texts were spoken.
  const std::vector<FormProbe::Said> said = probe.spoken();
  const std::vector<FormProbe::Said> expected = {
      {"frame 82: the pulse's front reaches the junction (particle 18)", "en"},
      {"καρέ 103: ο παλμός χωρίζεται", "el"},
      {"quadro 120", "pt-BR"}};
  f.expect(said == expected, "every text with its language, in order");
  const ui::SpeechVoice voice = form.speechVoice("en");
  // Fails only for a voice that has a name, claims the language and whose name is at most two
  // characters long, as the bare tag "en" would be. A platform without a voice passes.
  f.expect(voice.name.empty() || !voice.ofTheLanguage || voice.name.size() > 2,
           "a voice of the language has a name");
  form.stopSpeaking();
  return f.failures;
}

}  // namespace

// A case runs only if it is listed here. The table is built on the first call and lives to the end
// of the program, so the reference and the cases in it stay valid for callers that keep them.
const std::vector<ContractCase>& FormContract() {
  static const std::vector<ContractCase> cases = {
      {"EnabledOnEveryKind", EnabledOnEveryKind},
      {"VisibleOnEveryKind", VisibleOnEveryKind},
      {"ScrollValueAndItsHandler", ScrollValueAndItsHandler},
      {"OptionsAreExclusive", OptionsAreExclusive},
      {"ChooseOptionAndCopyLink", ChooseOptionAndCopyLink},
      {"SavedFilesArrive", SavedFilesArrive},
      {"TextsReachTheScreen", TextsReachTheScreen},
      {"ShortcutsMatchTheCharacter", ShortcutsMatchTheCharacter},
      {"EntriesTakeWhatIsTyped", EntriesTakeWhatIsTyped},
      {"TimerState", TimerState},
      {"SurfaceCoordinates", SurfaceCoordinates},
      {"ScrollBarKeys", ScrollBarKeys},
      {"ADraggedThumbSetsTheValueWhenLetGo", ADraggedThumbSetsTheValueWhenLetGo},
      {"CaptionsFitTheirButtons", CaptionsFitTheirButtons},
      {"BoundsAndMinimumSize", BoundsAndMinimumSize},
      {"TheFirstFocusIsTheOneNamed", TheFirstFocusIsTheOneNamed},
      {"SpeechReachesThePlatform", SpeechReachesThePlatform},
  };
  return cases;
}

std::vector<std::string> RunContractCase(const ContractCase& c, const FormMaker& make) {
  // Declared before the form so that it is destroyed after it: the maker is given a reference to
  // it, which the form may use until it is gone.
  Listener listener;
  ProbedForm made = make(listener);
  made.form->setCaption(c.name);
  // The handlers a case adds refer to its local counters, which end with this call; after it the
  // form is only destroyed, the probe before it.
  return c.run(*made.form, *made.probe);
}

}  // namespace waves::testing
