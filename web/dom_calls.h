#pragma once

// The page's script as the window's C++ calls it: each call one thing done to
// the page (an element made, placed, labelled; a canvas replayed; a file
// downloaded). Defined in dom_calls.cpp with the script each runs.
extern "C" {
int js_create_form(void* cpp);
void js_destroy_form(int id);
void js_set_caption(int id, const char* text);
void js_set_window_font(int id, int size, int serif);
int js_add_control(int id, const char* kind, const char* name, const char* caption, int l, int t,
                   int w, int h, int vertical, int selected);
void js_set_font(int id, int index, int size, int serif);
double js_text_width(const char* text, int size, int serif);
void js_place_scroll_bar(int id, int index, const int* boxes);
void js_set_accessible_name(int id, int index, const char* spoken);
void js_set_tab_order(int id, const int* indices, int count);
void js_choose_option(int id, int index);
void js_set_option(int id, int index);
void js_set_attribute(int id, int index, const char* name, const char* value);
void js_set_reach(int id, int index, int reach);
void js_repeat_while_held(int id, int index);
void js_focus_control(int id, int index, int marked);
int js_focused_control(int id);
void js_set_text(int id, int index, const char* text);
void js_announce(const char* text);
// Speaks in the voice named (by the program's choice; "" the browser's).
void js_speak(const char* text, const char* tag, const char* voice);
void js_stop_speaking();
// 0: playing; 1: no sound output; 2: held back until a click or a key.
int js_play_sound(const short* samples, int count);
void js_stop_sound();
int js_sound_wanted();
// 0: no voice; 1: the default voice, named in buffer; 2: one of the language.
// The browser's voices, a line each: name, tab, language tag, tab, 1 for its
// default; written into buffer (of size bytes) when it fits, the bytes
// needed returned.
int js_voice_list(char* buffer, int size);
// Whether the browser is still listing its voices.
int js_voices_pending();
// Tells the form (waves_voices_changed) whenever the browser's voices change.
void js_watch_voices(int id);
int js_option_value(int id, int index);
void js_set_enabled(int id, int index, int enabled);
void js_set_visible(int id, int index, int visible);
void js_move_control(int id, int index, int l, int t, int w, int h, double shrink, int size);
void js_fit_window(int id, int width, int height, double scale, int left, double print);
void js_size_canvas(int id, int width, int height, double ratio, int sceneWidth, int sceneHeight,
                    int top, double shift);
void js_pin_drawing(int id, int on, int left, int top);
void js_replay(int id, const float* buffer);
void js_set_class(int id, int index, const char* name, int on);
int js_scroll_bar_width(int id);
void js_set_list_value(int id, int index, int value);
int js_list_value(int id, int index);
void js_set_language(int id, const char* tag, int rtl, const char* windows, const char* close,
                     const char* ended, const char* copy, const char* again);
void js_set_font_size(int id, int index, int size);
void js_toggle_full_screen();
int js_full_screen();
void js_picture(const char* name, const float* buffer, int width, int height);
void js_download(const char* name, const char* type, const char* bytes, int size);
int js_copy_link(const char* lesson, char* buffer, int size);
// An entry's text as typed, into buffer; its length in bytes.
int js_box_text(int id, int index, char* buffer, int size);
}
