#pragma once

#include <memory>

#include "chain.h"
#include "chain_window_port.h"
#include "form.h"
#include "lesson.h"
#include "lesson_tools.h"
#include "program_host.h"
#include "scene.h"
#include "timer_model.h"

namespace waves::ui {

// "YOU CAN MAKE 2 MEDIA": the chain, its controls and its animation. It is
// the engine's window: the engine reads its scroll bars and timer and draws on
// it through ChainWindowPort.
class SimulationWindow final : public FormListener, public ChainWindowPort, public ToolHost {
 public:
  // The window has eleven bars more than particles: bars 61 to 71 take no
  // part, and stay where the window puts them, at its top-left corner, a
  // line along its left edge partly under the coefficients' scroll bars.
  static constexpr int kBars = 72;
  // A bar is one pixel by 193 at any scale of the drawing: an outline.
  static constexpr int kBarWidth = 15, kBarHeight = 2895;  // twips

  // The window's controls. Each is created under its designed name (what
  // tests, tools and screen readers find it by), given beside it here.
  struct Controls {
    Control medium1Readout;         // Label1: "c1= 0.05"
    Control medium2Readout;         // Label2: "c2= 0.30"
    Control amplitudeReadout;       // Label3: the first pulse's amplitude
    Control timerIntervalReadout;   // Label4: "TIMER INT = 1"
    Control freeEnd;                // elefthero1: "FREE END"
    Control fixedEnd;               // stathero1: "FIXED END"
    Control medium1Coefficient;     // cmeso1: c1 in hundredths
    Control medium2Coefficient;     // cmesso2: c2 in hundredths
    Control amplitude;              // platos
    Control timerInterval;          // rythmisidt: hidden
    Control predictions;            // Text1: the predicted amplitude ratios
    Control start;                  // diafor: "START"
    Control stop;                   // Command4: "STOP"
    Control noInitialDisplacement;  // Command5: "NO INITIAL DISPLACEMENT"
    Control end;                    // Command6: "END"
  };

  // Creates and loads the window: controls take their design values and the
  // load handler runs.
  SimulationWindow(Chain& chain, ProgramHost& host);

  Form& form() { return *form_; }
  const Controls& controls() const { return controls_; }
  int bars() const { return bars_; }
  bool closed() const { return closed_; }

  void loaded();
  void medium1CoefficientChanged();
  void medium2CoefficientChanged();
  void amplitudeChanged();
  void timerIntervalChanged();
  void startClicked();                  // "START"
  void stopClicked();                   // "STOP"
  void noInitialDisplacementClicked();  // "NO INITIAL DISPLACEMENT"
  void endClicked();                    // "END"
  void fixedEndClicked();               // "FIXED END"
  void freeEndClicked();                // "FREE END"
  void openEndClicked();                // "OPEN END"
  void onFrameTick() override;

  // NEXT has entered the simulation again: the run so far cannot be continued.
  void chainEntered() { tools_->chainEntered(); }
  LessonTools& tools() { return *tools_; }

  // FormListener
  void onTick() override {
    if (tools_->takeTick()) onFrameTick();
  }
  void onResized() override {
    if (!tools_) return;
    tools_->layOut();
    applyTabOrder();
  }
  void onClosed() override;

  // ChainWindowPort
  int scrollValue(ChainControl control) const override;
  int timerInterval() const override { return form_->timer().interval(); }
  void setLineWidth(int width) override { form_->surface().setLineWidth(width); }
  // The engine's colours and line styles are its own; the kit's are the
  // platforms'. The same values, passed across.
  void setLineStyle(waves::LineStyle style) override {
    form_->surface().setLineStyle(style == waves::LineStyle::Dotted ? LineStyle::Dotted
                                                                    : LineStyle::Solid);
  }
  void drawLine(float x1, float y1, float x2, float y2, waves::Rgb color) override {
    form_->surface().drawLine(x1, y1, x2, y2, Rgb{color.r, color.g, color.b});
  }
  void setBarVisible(int bar, bool visible) override {
    form_->surface().setShapeVisible(bars_, bar, visible);
  }
  void setBarLeft(int bar, float x) override { form_->surface().setShapeLeft(bars_, bar, x); }

  // ToolHost
  void showRow(int row) override;
  int amplitude() const override { return form_->scrollValue(controls_.amplitude); }
  void toolsChanged() override { lessonChanged(); }
  Lesson lesson() const override { return currentLesson(); }
  std::string predictions() const override;
  void showTheory(bool shown) override;
  const Texts& texts() const override { return host_.texts(); }
  int barGroup() const override { return bars_; }
  void showIntroduction() override { host_.showIntroduction(); }
  void noticeMoved() override;
  void layOutAfresh() override;
  void endChosen() override { openEndClicked(); }

  // Every text again in the language the program now speaks; the run, the
  // settings and the tools' state kept.
  void relabel();
  // c1's and c2's read-outs as NEXT writes them ("c1= 0.05").
  void showEnteredCoefficients();

  // A lesson's settings, made as a user makes them before NEXT.
  void takeSettings(const Lesson& lesson);
  // After NEXT: the run started and paused at the lesson's frame, the graph,
  // the speed and the view as it says.
  void startLesson(const Lesson& lesson);
  // What the window shows now, as a lesson.
  Lesson currentLesson() const;

 private:
  void createControls();
  void relabelDesigned();
  void applyTabOrder();
  float coefficient(Control scrollBar) const;
  float firstPulse() const;
  void writeRatios();
  void speakValues();
  void takeEndCondition();
  void mediumChanged(Control scrollBar, Control label, const char* prefix);
  void showCoefficient(Control scrollBar, Control label, const char* prefix);
  // The platform hears of the lesson the window now shows (the page keeps it
  // in its address).
  void lessonChanged();

  Chain& chain_;
  ProgramHost& host_;
  std::unique_ptr<Form> form_;
  Controls controls_;
  // The small screen's rows, all but the tools' notice (noticeMoved).
  std::vector<std::vector<Control>> compactRows_;
  std::unique_ptr<LessonTools> tools_;
  int bars_ = -1;
  bool closed_ = false;
  // The read-outs' prefixes as last written: "c1= " after NEXT, "c1 = " after
  // a change of the bar; a new language writes the read-out again as the
  // class last saw it.
  const char* medium1Prefix_ = "c1= ";
  const char* medium2Prefix_ = "c2= ";
};

}  // namespace waves::ui
