// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "harness/harness.h"

#include <SDL_framerate.h>

#include <deque>
#include <filesystem>
#include <map>
#include <vector>

namespace {

// Replaces SDL's clock, event queue, frame timing, mouse and joystick readings with values a test
// controls, so a run needs no real time or input. Events are scripted by frame number; each flip
// counts a frame and moves the events now due into the queue, where the polling, peeking and
// waiting calls find them. Time passes only in the delay calls. A run is cut short by a FrameLimit
// exception, thrown from a flip or from a wait with nothing left to come. All of this state is
// global, so reset() has to run between tests.
std::multimap<int, SDL_Event> script;
std::deque<SDL_Event> queue;
int frame_count = 0;
Uint32 clock_ms = 0;
// A negative limit means none; 0 already stops the run at the first flip.
int limit = -1;
int mouse_x = 0, mouse_y = 0;
Sint16 axes[8];
int axis_count = 0;
int button_count = 19;
std::function<void(int, SDL_Surface *)> flip_hook;

// Events scripted for frames already reached join the queue.
void release_due_events()
{
    // upper_bound finds the first event after the current frame, so events for this frame are
    // included. Events of one frame keep the order in which they were scripted.
    auto last = script.upper_bound(frame_count);
    for (auto it = script.begin(); it != last; ++it)
        queue.push_back(it->second);
    script.erase(script.begin(), last);
}

}  // namespace

// The build names the folder; programs built without it keep pictures in
// their working directory's own folder.
#ifndef TESSEL_TEST_PICTURES
#define TESSEL_TEST_PICTURES "test-pictures"
#endif

namespace harness {

void reset()
{
    script.clear();
    queue.clear();
    frame_count = 0;
    clock_ms = 0;
    limit = -1;
    mouse_x = mouse_y = 0;
    for (Sint16 &a : axes)
        a = 0;
    axis_count = 0;
    button_count = 19;
    flip_hook = nullptr;
}

// Leaves the frame count, the clock and the limit as they are, unlike reset().
void drop_events()
{
    script.clear();
    queue.clear();
    queue.shrink_to_fit();
}

// An event for a frame already passed is not lost: it joins the queue at the next poll, wait or
// flip.
void at(int frame, const SDL_Event &event) { script.emplace(frame, event); }

// The release comes one frame later, so the program has a frame in which the key is down.
void press_key(int frame, SDLKey key)
{
    at(frame, key_down(key));
    at(frame + 1, key_up(key));
}

void press_button(int frame, Uint8 button, Uint8 joystick_index)
{
    at(frame, button_down(button, joystick_index));
    at(frame + 1, button_up(button, joystick_index));
}

void tap(int frame, int x, int y, Uint8 which)
{
    // Scripted before the press, so the pointer is in place when the button goes down.
    at(frame, mouse_motion(x, y));
    at(frame, mouse_down(SDL_BUTTON_LEFT, x, y, which));
    at(frame + 1, mouse_up(SDL_BUTTON_LEFT, x, y, which));
}

SDL_Event key_down(SDLKey key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event key_up(SDLKey key)
{
    SDL_Event e = key_down(key);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    return e;
}

SDL_Event button_down(Uint8 button, Uint8 joystick_index)
{
    SDL_Event e{};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.which = joystick_index;
    e.jbutton.button = button;
    e.jbutton.state = SDL_PRESSED;
    return e;
}

SDL_Event button_up(Uint8 button, Uint8 joystick_index)
{
    SDL_Event e = button_down(button, joystick_index);
    e.type = SDL_JOYBUTTONUP;
    e.jbutton.state = SDL_RELEASED;
    return e;
}

SDL_Event mouse_motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    return e;
}

SDL_Event mouse_down(Uint8 button, int x, int y, Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = which;
    e.button.button = button;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}

SDL_Event mouse_up(Uint8 button, int x, int y, Uint8 which)
{
    SDL_Event e = mouse_down(button, x, y, which);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    return e;
}

SDL_Event quit_event()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

SDL_Event resize_event(int w, int h)
{
    SDL_Event e{};
    e.type = SDL_VIDEORESIZE;
    e.resize.w = w;
    e.resize.h = h;
    return e;
}

SDL_Event hat_event(Uint8 value, Uint8 joystick_index)
{
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.which = joystick_index;
    e.jhat.hat = 0;
    e.jhat.value = value;
    return e;
}

// The mask wraps the index into the eight entries, so axis 9 sets axis 1. Setting a value does not
// raise the axis count, which set_axis_count gives.
void set_axis(int axis, Sint16 value) { axes[axis & 7] = value; }
void set_axis_count(int count) { axis_count = count; }
void set_button_count(int count) { button_count = count; }

int frames() { return frame_count; }
Uint32 ticks() { return clock_ms; }
int queued() { return static_cast<int>(queue.size()); }
// Counts from the last reset, not from now: stop_after(10) called at frame 4 leaves six more
// flips.
void stop_after(int frames) { limit = frames; }
void on_flip(std::function<void(int, SDL_Surface *)> hook) { flip_hook = std::move(hook); }

// Writes 16-bit pixels, so `like` must have two bytes per pixel. The caller owns the new surface
// and has to free it.
SDL_Surface *patterned_canvas(const SDL_Surface *like)
{
    const SDL_PixelFormat *f = like->format;
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, like->w, like->h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                          f->Bmask, 0);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through pitch, since a row may be padded beyond its pixels. Neighbours
        // differ by 37 across and 91 down: x = 2, y = 1 gives 165.
        Uint16 *row = reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            row[x] = static_cast<Uint16>(x * 37 + y * 91);
    }
    SDL_UnlockSurface(s);
    return s;
}

Rgb pixel(SDL_Surface *surface, int x, int y)
{
    SDL_LockSurface(surface);
    const Uint8 *row = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    switch (surface->format->BytesPerPixel) {
    case 1: value = row[x]; break;
    case 2: value = reinterpret_cast<const Uint16 *>(row)[x]; break;
    // Built with the lowest byte first: bytes 0x10, 0x20, 0x30 become 0x302010.
    case 3: value = row[x * 3] | row[x * 3 + 1] << 8 | row[x * 3 + 2] << 16; break;
    default: value = reinterpret_cast<const Uint32 *>(row)[x]; break;
    }
    SDL_UnlockSurface(surface);
    Rgb c{};
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    return c;
}

void save_image(SDL_Surface *surface, const std::string &path)
{
    SDL_SaveBMP(surface, path.c_str());
}

void save_picture(SDL_Surface *surface, const std::string &name)
{
    std::error_code ignored;
    std::filesystem::create_directories(TESSEL_TEST_PICTURES, ignored);
    save_image(surface, std::string(TESSEL_TEST_PICTURES) + "/" + name + ".bmp");
}

}  // namespace harness

// The wrapped SDL calls. Everything in the library that asks for the time,
// polls an event or presents a frame lands here instead.
extern "C" {

// With the linker's wrap option, calls to SDL_Flip go to __wrap_SDL_Flip, and this name reaches
// the real function.
int __real_SDL_Flip(SDL_Surface *surface);

Uint32 __wrap_SDL_GetTicks(void) { return clock_ms; }

void __wrap_SDL_Delay(Uint32 ms) { clock_ms += ms; }

void __wrap_SDL_framerateDelay(FPSmanager *)
{
    // Wait for the next 1/30 s slot, exactly, however many frames pass.
    Uint64 slot = static_cast<Uint64>(clock_ms) * 30 / 1000 + 1;
    // Adding 29 rounds up, so the clock goes 0, 34, 67, 100. Rounded down, the first slot would
    // end at 33, which still counts as slot 0, and the clock would stay there for good.
    clock_ms = static_cast<Uint32>((slot * 1000 + 29) / 30);
}

namespace {

// The pointer follows the events as the program takes them.
void follow_mouse(const SDL_Event &event)
{
    // Button events carry a position too, so a click with no motion before it still moves the
    // pointer.
    if (event.type == SDL_MOUSEMOTION) {
        mouse_x = event.motion.x;
        mouse_y = event.motion.y;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        mouse_x = event.button.x;
        mouse_y = event.button.y;
    }
}

}  // namespace

int __wrap_SDL_PollEvent(SDL_Event *event)
{
    // Picks up events scripted for the current frame after its flip had already released the
    // others.
    release_due_events();
    if (queue.empty())
        return 0;
    // With a null pointer the call only reports that an event is waiting and leaves it in the
    // queue.
    if (event) {
        *event = queue.front();
        queue.pop_front();
        follow_mouse(*event);
    }
    return 1;
}

// Looks at or takes queued events of the types in the mask, as SDL does;
// like SDL's, it does not gather new events itself. Adding puts events at the
// end of the queue.
int __wrap_SDL_PeepEvents(SDL_Event *events, int numevents, SDL_eventaction action, Uint32 mask)
{
    if (action == SDL_ADDEVENT) {
        for (int i = 0; i < numevents; ++i)
            queue.push_back(events[i]);
        return numevents;
    }
    int found = 0;
    for (auto it = queue.begin(); it != queue.end() && found < numevents;) {
        if (!(SDL_EVENTMASK(it->type) & mask)) {
            ++it;
            continue;
        }
        if (events)
            events[found] = *it;
        ++found;
        // Only SDL_GETEVENT removes events and moves the pointer; a peek changes nothing.
        if (action == SDL_GETEVENT) {
            follow_mouse(*it);
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    return found;
}

// A wait takes the next scripted event whatever frame it is scripted for: no
// frame is presented while the program waits. With nothing left to come the
// wait would never end, so the run stops.
int __wrap_SDL_WaitEvent(SDL_Event *event)
{
    release_due_events();
    // Takes just the earliest event: waiting at frame 5 with events at 9 and 12 yields the one for
    // 9 and leaves the other scripted. The frame count does not move.
    if (queue.empty() && !script.empty()) {
        queue.push_back(script.begin()->second);
        script.erase(script.begin());
    }
    if (queue.empty())
        throw harness::FrameLimit{};
    return __wrap_SDL_PollEvent(event);
}

int __wrap_SDL_Flip(SDL_Surface *surface)
{
    int result = __real_SDL_Flip(surface);
    ++frame_count;
    release_due_events();
    if (flip_hook)
        flip_hook(frame_count, surface);
    // Checked after the hook, so the hook still sees the last frame: stop_after(3) throws from the
    // third flip once hook 3 has run.
    if (limit >= 0 && frame_count >= limit)
        throw harness::FrameLimit{};
    return result;
}

Uint8 __wrap_SDL_GetMouseState(int *x, int *y)
{
    if (x) *x = mouse_x;
    if (y) *y = mouse_y;
    // The button mask is always empty, so presses reach the program only as events.
    return 0;
}

Sint16 __wrap_SDL_JoystickGetAxis(SDL_Joystick *, int axis)
{
    // An axis outside 0 to 7 reads as centred, whatever the axis count says.
    return axis >= 0 && axis < 8 ? axes[axis] : 0;
}

int __wrap_SDL_JoystickNumAxes(SDL_Joystick *) { return axis_count; }

int __wrap_SDL_JoystickNumButtons(SDL_Joystick *) { return button_count; }

}  // extern "C"
