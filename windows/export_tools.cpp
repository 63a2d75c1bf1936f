#include "export_tools.h"

#include "event_texts.h"
#include "readouts.h"
#include "run_data.h"

namespace waves::ui {
namespace {

// A read-out's lines as one, for a file's row or a picture's caption.
std::string OneLine(std::string text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
    text.replace(at, 1, "; ");
  }
  return text;
}

}  // namespace

// The lesson shown now, as a link in the page (the page's address with it)
// or as the lesson string on the desktop; the read-out says what was copied.
// At the program's start the lesson's text is empty, which opens nothing but
// the introduction (and on the desktop copies nothing at all): the link names
// the starting coefficients instead, so it opens this window as it stands.
void ExportTools::copyLink() {
  std::string lesson = LessonText(c_.host.lesson());
  if (lesson.empty()) {
    const Lesson start;
    lesson = "c1=" + waves::CoefficientText(start.c1) + "&c2=" + waves::CoefficientText(start.c2);
  }
  const std::string copied = c_.form.copyLink(lesson);
  // The settings travel; what a hand did does not (DATA keeps its path).
  c_.notice(c_.controls.link,
            waves_.hand() ? Msg("copied: %s; a hand's motion is not in a link: DATA keeps it")
                          : Msg("copied: %s"),
            copied);
}

// The run up to the frame on the screen; nothing before a run has started.
void ExportTools::saveData() {
  if (!c_.run.valid()) {
    c_.notice(c_.controls.data, Msg("DATA: start a run first"));
    return;
  }
  Lesson lesson = c_.host.lesson();
  const Texts& t = c_.host.texts();
  const int shown = c_.run.shown();
  // A wave's measured row is its read-out and where its energy went; its
  // events are its own, not a pulse's.
  const std::string measured =
      waves_.wave()   ? OneLine(waves_.shownText(t, shown)) + "; " + waves_.energyText(t, shown)
      : waves_.hand() ? OneLine(hand_.shownText(t, shown)) + "; " + hand_.energyText(t, shown)
                      : c_.run.measuredText(t);
  const std::string csv = RunCsv(
      c_.chain, shown, LessonText(lesson), predict_.predictedText(t, c_.run.finalMeasurement()),
      measured.empty() ? t.tr("not measured yet") : measured,
      waves_.wave()   ? waves_.eventTexts(t, shown)
      : waves_.hand() ? hand_.eventTexts(t, shown)
                      : EventTextsUpTo(t, c_.chain, shown));
  lesson.frame = c_.run.shown();
  const std::string saved = c_.form.saveFile(FileNameOf(lesson, "csv"), "text/csv", csv);
  if (saved.empty())
    c_.notice(c_.controls.data, Msg("DATA: not saved"), {},
              ToolContext::kAloud | ToolContext::kStanding);
  else
    c_.notice(c_.controls.data, Msg("saved: %s"), saved);
}

// What the class sees, and below it the lesson, the frame and the ratios.
void ExportTools::savePicture() {
  Lesson lesson = c_.host.lesson();
  std::string caption = LessonText(lesson);
  const bool run = c_.run.valid();
  if (run) lesson.frame = c_.run.shown();
  const Texts& t = c_.host.texts();
  if (caption.empty()) caption = t.tr("the design's settings");
  if (run) caption += "   " + FrameText(t, c_.run.shown());
  if (waves_.wave() && run) {
    caption += "   " + OneLine(waves_.shownText(t, c_.run.shown()));
  } else if (waves_.hand()) {
    if (run) caption += "   " + OneLine(hand_.shownText(t, c_.run.shown()));
  } else {
    const std::string predicted = predict_.predictedText(t, c_.run.finalMeasurement());
    caption += "   " + (predict_.on() ? predicted : t.trFormat("predicted %s", {predicted}));
    if (const std::string measured = c_.run.measuredText(t); !measured.empty()) {
      caption += "   " + measured;
    }
  }
  const std::string saved = c_.form.savePicture(FileNameOf(lesson, "png"), caption);
  if (saved.empty())
    c_.notice(c_.controls.picture, Msg("PICTURE: not saved"), {},
              ToolContext::kAloud | ToolContext::kStanding);
  else
    c_.notice(c_.controls.picture, Msg("saved: %s"), saved);
}

void ExportTools::relabel() {
  const Texts& t = c_.host.texts();
  const ToolControls& k = c_.controls;
  Form& f = c_.form;
  f.setButtonCaption(k.link, t.tr("LINK"));
  f.setButtonCaption(k.data, t.tr("DATA"));
  f.setButtonCaption(k.picture, t.tr("PICTURE"));
  f.setToolTip(k.picture,
               t.tr("Saves a PNG of the drawing as the class sees it, at twice the window's "
                    "resolution, with the lesson, the frame and the ratios below it (P)"));
  f.setToolTip(k.data,
               t.tr("Saves the run up to the frame shown as CSV for a spreadsheet: each "
                    "particle's position, displacement, velocity and spring stretch, frame by "
                    "frame (D)"));
  f.setToolTip(k.link, t.tr("Copies a link that opens the program with these settings, at this "
                            "frame (L)"));
}

}  // namespace waves::ui
