#include "intro_window.h"

#include "chain_setup.h"
#include "set_up_chain.h"
#include "simulation_window.h"
#include "widget_rules.h"

namespace waves::ui {
namespace {

constexpr FontChoice kLabelFont{15.75};
constexpr LabelLook kLabelLook{.font = kLabelFont, .whiteBackground = true};
constexpr TwipsRect kNextPlace = {1920, 600, 975, 495};
constexpr TwipsRect kLanguagePlace = {4560, 600, 3135, 495};

}  // namespace

IntroWindow::IntroWindow(ProgramHost& host)
    : host_(host), form_(host.platform().createForm(*this)) {
  Form& f = *form_;
  f.setLanguage(host.texts());
  f.setMinimumClientSize(540 * 15, 370 * 15);  // the texts and the buttons
  f.setWindowFont(FontChoice{8.25});
  texts_[0] = f.addLabel("Label1", "", {360, 1440, 7335, 1215}, kLabelLook);
  texts_[1] = f.addLabel("Label2", "", {360, 2760, 7335, 375}, kLabelLook);
  texts_[2] = f.addLabel("Label3", "", {360, 3360, 7335, 495}, kLabelLook);
  texts_[3] = f.addLabel("Label4", "", {360, 3960, 7335, 1215}, kLabelLook);
  next_ = f.addButton("Command4", "", kNextPlace, [this] { nextClicked(); });
  end_ = f.addButton("Command3", "", {2880, 600, 1215, 495}, [this] { endClicked(); });
  // The languages, each under its own name, right of the buttons.
  std::vector<std::string> names;
  int current = 0;
  for (const Language& l : Languages()) {
    if (!l.listed && &l != &host.texts().language()) continue;
    if (&l == &host.texts().language()) current = static_cast<int>(names.size());
    names.emplace_back(l.ownName);
  }
  language_ =
      f.addList("languageList", names, kLanguagePlace, current, [this] { languageChosen(); });
  message_ = f.addLabel(
      "lessonMessage", "", {360, 5220, 7335, 900},
      LabelLook{.font = FontChoice{9.75, false}, .whiteBackground = true, .border = true});
  f.setVisible(message_, false);
  f.setAnnounced(message_);
  // On a small screen: the buttons first, as they stand above the texts.
  f.setCompactRows(
      {{next_, end_}, {language_}, {message_}, {texts_[0]}, {texts_[1], texts_[2]}, {texts_[3]}});
  // Enter or Space at once goes on to the simulation, not out of the program.
  f.setFirstFocus(next_);
  relabel();
}

void IntroWindow::nextClicked() {
  Chain& chain = host_.chain();
  SimulationWindow& simulation = SetUpChain(chain, host_);
  // One guide more than LayOutPulse draws: also at the place of the last bar.
  DrawGuides(simulation, chain.spacing, chain.lastParticle + 1);
}

void IntroWindow::endClicked() { host_.endProgram(); }

void IntroWindow::showLessonError(const LessonError& error, bool kept) {
  lessonError_ = error;
  lessonKept_ = kept;
  const Texts& t = host_.texts();
  const std::string why = t.trFormat(error.format, error.args);
  form_->setLabelText(
      message_,
      kept ? t.trFormat("This lesson could not be opened: %s. Everything stays as it was.", {why})
           : t.trFormat("This lesson could not be opened: %s. The program "
                        "starts as designed.",
                        {why}));
  form_->setVisible(message_, true);
}

void IntroWindow::languageChosen() {
  // The list holds the listed languages in their order (and the one spoken,
  // if it is not listed, in its place).
  const int chosen = form_->listValue(language_);
  int index = 0;
  for (const Language& l : Languages()) {
    if (!l.listed && &l != &host_.texts().language()) continue;
    if (index++ == chosen) {
      host_.chooseLanguage(l.tag);
      return;
    }
  }
}

void IntroWindow::relabel() {
  Form& f = *form_;
  const Texts& t = host_.texts();
  f.setLanguage(t);
  // NEXT and the languages as a reader takes them, from the language's side;
  // END, which ends the program, last.
  std::vector<Control> order =
      ReadingOrder({{next_, kNextPlace}, {language_, kLanguagePlace}}, t.language().rightToLeft);
  order.push_back(end_);
  f.setTabOrder(order);
  f.setCaption(t.tr("SORMELIC WAVES"));
  f.setLabelText(texts_[0], t.tr("In this software the behaviour of sormelic waves is examined "
                                 "for 2 cases: a)fixed end  b)free end"));
  f.setLabelText(texts_[1], t.tr("a) End Fixed"));
  f.setLabelText(texts_[2], t.tr("b) End Free"));
  f.setLabelText(texts_[3], t.tr("Press \"Next\". You can change the speed of the waves so you "
                                 "can have 2 media. (If the velocity is the same then you have "
                                 "only one medium)"));
  f.setButtonCaption(next_, t.tr("NEXT"));
  f.setButtonCaption(end_, t.tr("END"));
  int index = 0;
  for (const Language& l : Languages()) {
    if (&l == &t.language()) f.setListValue(language_, index);
    if (l.listed) ++index;
  }
  f.setAccessibleName(language_, t.tr("language"));
  f.setToolTip(language_, t.tr("The language of the program's texts"));
  if (lessonError_) showLessonError(*lessonError_, lessonKept_);
}

}  // namespace waves::ui
