// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

#include "core/gl_probe.h"

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TESSEL_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <initializer_list>

namespace {

// The few GLX and GL names the probe uses, declared here so that the game
// needs neither OpenGL's headers nor its library to build: the library is
// opened at run time, as SDL 2 opens it.
typedef struct GLXContextRecord *GLXContext;
constexpr int GLX_RGBA = 4;
constexpr int GLX_DOUBLEBUFFER = 5;
constexpr unsigned GL_RENDERER = 0x1F01;

struct Glx {
    XVisualInfo *(*choose_visual)(Display *, int, int *);
    GLXContext (*create_context)(Display *, XVisualInfo *, GLXContext, Bool);
    Bool (*make_current)(Display *, Window, GLXContext);
    void (*destroy_context)(Display *, GLXContext);
    const unsigned char *(*get_string)(unsigned);

    // The library stays loaded: SDL 2 opens the same one, and Mesa does not
    // take kindly to being unloaded and loaded again.
    bool load()
    {
        void *library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return false;
        choose_visual = reinterpret_cast<decltype(choose_visual)>(dlsym(library, "glXChooseVisual"));
        create_context = reinterpret_cast<decltype(create_context)>(dlsym(library, "glXCreateContext"));
        make_current = reinterpret_cast<decltype(make_current)>(dlsym(library, "glXMakeCurrent"));
        destroy_context = reinterpret_cast<decltype(destroy_context)>(dlsym(library, "glXDestroyContext"));
        get_string = reinterpret_cast<decltype(get_string)>(dlsym(library, "glGetString"));
        return choose_visual && create_context && make_current && destroy_context && get_string;
    }
};

// An X error while asking (no GLX on the server, say) is an answer, not a
// reason to end the program, which is what Xlib's own handler does.
int ignore_error(Display *, XErrorEvent *) { return 0; }

// The renderer of a context current on a small window that is never shown.
bool ask(Display *display, const Glx &glx, std::string &name)
{
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
    XVisualInfo *visual = glx.choose_visual(display, DefaultScreen(display), attributes);
    if (!visual)
        return false;
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes set{};
    set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    const Window window = XCreateWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput, visual->visual,
                                        CWColormap, &set);
    const GLXContext context = glx.create_context(display, visual, nullptr, True);
    bool known = false;
    if (context && glx.make_current(display, window, context)) {
        if (const unsigned char *renderer = glx.get_string(GL_RENDERER)) {
            name = reinterpret_cast<const char *>(renderer);
            known = true;
        }
        glx.make_current(display, None, nullptr);
    }
    if (context)
        glx.destroy_context(display, context);
    XDestroyWindow(display, window);
    XFreeColormap(display, set.colormap);
    XFree(visual);
    XSync(display, False);
    return known;
}

}  // namespace

bool x11_offers_direct_rendering()
{
    if (!SDL_getenv("DISPLAY"))
        return false;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool offered = false;
    for (const char *extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode, event, error;
        offered = offered || XQueryExtension(display, extension, &opcode, &event, &error);
    }
    XCloseDisplay(display);
    return offered;
}

bool read_gl_renderer(std::string &name)
{
    Glx glx;
    if (!SDL_getenv("DISPLAY") || !glx.load())
        return false;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    auto *before = XSetErrorHandler(ignore_error);
    const bool known = ask(display, glx, name);
    XSetErrorHandler(before);
    XCloseDisplay(display);
    return known;
}

#else

// No X11 here (the handheld): no OpenGL to ask about.
bool x11_offers_direct_rendering() { return false; }
bool read_gl_renderer(std::string &) { return false; }

#endif
