/*
 * Lets C++ drive the page: each EM_JS entry defines a function with C linkage whose body is
 * JavaScript, nearly always one call on the WavesDom object. Numbers cross as they are, while
 * strings and arrays arrive as byte addresses in the WebAssembly memory and mostly have to be
 * decoded or viewed through a HEAP array first. The form's id, then a control's index, say what a
 * call acts on. Text going back to C++ is written into a buffer the caller owns, and its length in
 * bytes is returned.
 */
#include "dom_calls.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, js_create_form, (void* cpp), { return WavesDom.createForm(cpp); });
EM_JS(void, js_destroy_form, (int id), { WavesDom.destroyForm(id); });
EM_JS(void, js_set_caption, (int id, const char* text), {
  WavesDom.setCaption(id, UTF8ToString(text));
});
// Index -1 means the window itself, in the same script call that sets a control's font.
EM_JS(void, js_set_window_font, (int id, int size, int serif), {
  WavesDom.setFont(id, -1, size, serif);
});
// The index returned must equal the number of controls added to the form before; WebForm::add
// aborts when the two counts differ.
EM_JS(int, js_add_control, (int id, const char* kind, const char* name, const char* caption,
                            int l, int t, int w, int h, int vertical, int selected), {
  return WavesDom.addControl(id, UTF8ToString(kind), UTF8ToString(name), UTF8ToString(caption),
                             { left: l, top: t, width: w, height: h }, { vertical, selected });
});
// A control's font: its size in pixels (0: the window's) and serif.
EM_JS(void, js_set_font, (int id, int index, int size, int serif), {
  WavesDom.setFont(id, index, size, serif);
});
EM_JS(double, js_text_width, (const char* text, int size, int serif), {
  return WavesDom.textWidth(UTF8ToString(text), size, serif);
});
// The bar's three parts, each as left, top, width, height.
EM_JS(void, js_place_scroll_bar, (int id, int index, const int* boxes), {
  const n = Array.from(HEAP32.subarray(boxes >> 2, (boxes >> 2) + 12));
  WavesDom.placeScrollBar(id, index, [0, 4, 8].map((k) => (
    { left: n[k], top: n[k + 1], width: n[k + 2], height: n[k + 3] })));
});
EM_JS(void, js_set_accessible_name, (int id, int index, const char* spoken), {
  WavesDom.setAccessibleName(id, index, UTF8ToString(spoken));
});
// HEAP32 counts in 4-byte elements, so the byte address is shifted by 2: address 4096 is element
// 1024. Array.from copies the indices, so the script may keep the list after the caller's vector
// is gone.
EM_JS(void, js_set_tab_order, (int id, const int* indices, int count), {
  WavesDom.setTabOrder(id, Array.from(HEAP32.subarray(indices >> 2, (indices >> 2) + count)));
});
EM_JS(void, js_choose_option, (int id, int index), { WavesDom.chooseOption(id, index); });
// Leaves the option's handler to the caller: WebForm::chooseOption fires it through the registry
// after this call.
EM_JS(void, js_set_option, (int id, int index), { WavesDom.setOption(id, index); });
EM_JS(void, js_set_attribute, (int id, int index, const char* name, const char* value), {
  WavesDom.setAttribute(id, index, UTF8ToString(name), UTF8ToString(value));
});
EM_JS(void, js_set_reach, (int id, int index, int reach), { WavesDom.setReach(id, index, reach); });
EM_JS(void, js_repeat_while_held, (int id, int index), { WavesDom.repeatWhileHeld(id, index); });
EM_JS(void, js_focus_control, (int id, int index, int marked), {
  WavesDom.focusControl(id, index, !!marked);
});
// WebForm asks this before it disables or hides a control, while the focus can still be found
// there and handed on.
EM_JS(int, js_focused_control, (int id), { return WavesDom.focusedControl(id); });
EM_JS(void, js_set_text, (int id, int index, const char* text), {
  WavesDom.setText(id, index, UTF8ToString(text));
});
EM_JS(void, js_announce, (const char* text), { WavesDom.announce(UTF8ToString(text)); });
EM_JS(void, js_speak, (const char* text, const char* tag, const char* voice), {
  WavesDom.speak(UTF8ToString(text), UTF8ToString(tag), UTF8ToString(voice));
});
EM_JS(void, js_stop_speaking, (), { WavesDom.stopSpeaking(); });
// The shift is by 1 for 2-byte samples. The subarray is a view of the caller's memory, not a copy,
// so it holds good only during the call.
EM_JS(int, js_play_sound, (const short* samples, int count), {
  return WavesDom.playSound(HEAP16.subarray(samples >> 1, (samples >> 1) + count));
});
EM_JS(void, js_stop_sound, (), { WavesDom.stopSound(); });
EM_JS(int, js_sound_wanted, (), { return WavesDom.soundWanted(); });
// Meant to be called twice: with size 0 nothing is written, so a null buffer will do, and the
// result tells how much to allocate for the second call. The 1 added is for the terminating zero:
// a list of 10 bytes returns 11.
EM_JS(int, js_voice_list, (char* buffer, int size), {
  const list = WavesDom.voiceList();
  if (size > 0) stringToUTF8(list, buffer, size);
  return lengthBytesUTF8(list) + 1;
});
EM_JS(int, js_voices_pending, (), { return WavesDom.voicesPending() ? 1 : 0; });
EM_JS(void, js_watch_voices, (int id), { WavesDom.watchVoices(id); });
EM_JS(int, js_option_value, (int id, int index), { return WavesDom.optionValue(id, index); });
EM_JS(void, js_set_enabled, (int id, int index, int enabled), {
  WavesDom.setEnabled(id, index, enabled);
});
EM_JS(void, js_set_visible, (int id, int index, int visible), {
  WavesDom.setVisible(id, index, visible);
});
EM_JS(void, js_move_control, (int id, int index, int l, int t, int w, int h, double shrink,
                              int size), {
  WavesDom.moveControl(id, index, { left: l, top: t, width: w, height: h }, shrink, size);
});
EM_JS(void, js_fit_window, (int id, int width, int height, double scale, int left, double print), {
  WavesDom.fitWindow(id, { width, height, scale, left, print });
});
EM_JS(void, js_size_canvas, (int id, int width, int height, double ratio, int sceneWidth,
                             int sceneHeight, int top, double shift), {
  WavesDom.sizeCanvas(id, width, height, ratio, sceneWidth, sceneHeight, top, shift);
});
EM_JS(void, js_pin_drawing, (int id, int on, int left, int top), {
  WavesDom.pinDrawing(id, on, left, top);
});
// The address goes over unconverted and without a length; reading the floats from memory is left
// to the script.
EM_JS(void, js_replay, (int id, const float* buffer), { WavesDom.replay(id, buffer); });
// A style class of a control, or with index -1 of the window.
EM_JS(void, js_set_class, (int id, int index, const char* name, int on), {
  WavesDom.setClass(id, index, UTF8ToString(name), on);
});
EM_JS(int, js_scroll_bar_width, (int id), { return WavesDom.scrollBarWidth(id); });
EM_JS(void, js_set_list_value, (int id, int index, int value), {
  WavesDom.setListValue(id, index, value);
});
EM_JS(int, js_list_value, (int id, int index), { return WavesDom.listValue(id, index); });
// The script gets the five texts as an array, known only by their position, so their order here
// has to agree with the script's.
EM_JS(void, js_set_language, (int id, const char* tag, int rtl, const char* windows,
                             const char* close, const char* ended, const char* copy,
                             const char* again), {
  WavesDom.setLanguage(id, UTF8ToString(tag), rtl, [UTF8ToString(windows), UTF8ToString(close),
                                                   UTF8ToString(ended), UTF8ToString(copy),
                                                   UTF8ToString(again)]);
});
EM_JS(void, js_set_font_size, (int id, int index, int size), {
  WavesDom.setFontSize(id, index, size);
});
EM_JS(void, js_toggle_full_screen, (), { WavesDom.toggleFullScreen(); });
// Asks the document instead of keeping a flag, so the answer stays right when the browser itself
// leaves full screen.
EM_JS(int, js_full_screen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, js_picture, (const char* name, const float* buffer, int width, int height), {
  WavesDom.picture(UTF8ToString(name), buffer, width, height);
});
// The slice is a copy, so the data outlives the caller's string. The size is passed because the
// bytes may contain zeros, which would end a C string.
EM_JS(void, js_download, (const char* name, const char* type, const char* bytes, int size), {
  WavesDom.download(UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + size));
});
// Returns the full length without the terminating zero, even when the text was cut to fit: 100
// bytes of text in a 64-byte buffer still return 100. The caller has to clamp, as WebForm::boxText
// does to 63.
EM_JS(int, js_box_text, (int id, int index, char* buffer, int size), {
  const text = WavesDom.boxText(id, index);
  stringToUTF8(text, buffer, size);
  return lengthBytesUTF8(text);
});
// The length follows the same rule as in js_box_text; WebForm::copyLink offers 4096 bytes and
// clamps to 4095.
EM_JS(int, js_copy_link, (const char* lesson, char* buffer, int size), {
  const link = WavesDom.copyLink(UTF8ToString(lesson));
  stringToUTF8(link, buffer, size);
  return lengthBytesUTF8(link);
});
// clang-format on
