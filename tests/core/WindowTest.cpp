// The real platform: an SDL2 window with a legacy OpenGL context on the X
// server (Xvfb under ./check). Pictures are read back from the GL back buffer
// before the swap; close requests and key presses come from the X server the
// way a window manager and a keyboard would send them.

#include "Camera.h"
#include "Recorders.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

using namespace Vantor;

extern char** environ;

namespace {

const Pixel kBlack{0, 0, 0, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kWhite{255, 255, 255, 255};
const Pixel kYellow{255, 255, 0, 255};

void RequireDisplay() { ASSERT_TRUE(HasDisplay()) << "needs an X display: run under ./check or xvfb-run"; }

SDL_Window* WindowOf(Game& game) { return static_cast<SdlPlatform&>(game.platform.Backend()).Window(); }

SDL_SysWMinfo X11Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(window, &info);
    return info;
}

// What a window manager sends when the user clicks the close button.
void SendCloseRequest(Display* display, ::Window window) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &ev);
    XFlush(display);
}

// Pumps the platform (real time) until `done` or about two seconds.
template <typename Done> bool PumpUntil(Platform& platform, Done done) {
    for (int i = 0; i < 200; ++i) {
        platform.PumpMessages();
        if (done()) return true;
        SDL_Delay(10);
    }
    return false;
}

// A flat rectangle of one colour at a canvas position.
Entity* Quad(Vector2 at, float w, float h, Color color) {
    auto* e = new Entity;
    e->position = at;
    e->color = color;
    e->graphic = new QuadGraphic(w, h);
    return e;
}

// A window showing a 512 x 320 canvas (scale 2 in 1024 x 576) with a black
// backdrop and a few coloured quads, as the game's scenes draw.
class WindowScene : public ::testing::Test {
protected:
    void SetUp() override {
        RequireDisplay();
        tg = std::make_unique<TestGame>(true);
        tg->game().graphics.Resize(512, 320);
        scene = new RecordingScene(journal, "S");
        auto* backdrop = Quad({0, 0}, 4096, 4096, Color::black);
        backdrop->followCamera = {1, 1};
        scene->Add(backdrop);
        scene->Add(Quad({64, 64}, 32, 32, Color::red));
        scene->Add(Quad({448, 64}, 64, 32, Color(0, 1, 0)));
        scene->Add(Quad({256, 240}, 32, 32, Color(0, 0, 1)));
        scene->Add(Quad({320, 160}, 16, 16, Color(1, 1, 0)));
        auto* badge = Quad({0, 0}, 16, 16, Color::white);
        badge->followCamera = {1, 1}; // pinned to the screen centre
        scene->Add(badge);
        scene->ResolveEntityChanges();
        tg->game().SetScene(scene);
        tg->RunFrames(2);
    }

    std::vector<unsigned char> Picture() { return tg->RenderAndRead(width, height); }
    Pixel At(int x, int y) { return PixelAt(pixels, width, x, y); }
    // The colour inside the window rectangle [x0, x1) x [y0, y1) and just outside each edge.
    void ExpectRect(int x0, int y0, int x1, int y1, Pixel inside, const char* what) {
        int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        EXPECT_EQ(At(x0, cy), inside) << what << " left column";
        EXPECT_EQ(At(x1 - 1, cy), inside) << what << " right column";
        EXPECT_EQ(At(cx, y0), inside) << what << " top row";
        EXPECT_EQ(At(cx, y1 - 1), inside) << what << " bottom row";
        if (x0 > 0) {
            EXPECT_EQ(At(x0 - 1, cy), kBlack) << what << " left of it";
        }
        if (x1 < width) {
            EXPECT_EQ(At(x1, cy), kBlack) << what << " right of it";
        }
        if (y0 > 0) {
            EXPECT_EQ(At(cx, y0 - 1), kBlack) << what << " above it";
        }
        if (y1 < height) {
            EXPECT_EQ(At(cx, y1), kBlack) << what << " below it";
        }
    }
    void MaybeSave(const char* name) {
        if (const char* dir = std::getenv("KRESTOVANI_SCREENSHOT_DIR")) tg->SaveScreenshot(std::string(dir) + "/" + name);
    }

    Journal journal;
    std::unique_ptr<TestGame> tg;
    RecordingScene* scene = nullptr;
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
};

TEST_F(WindowScene, WindowShowsTheCanvasAtScaleTwoThroughTheMainCamera) {
    pixels = Picture();
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 576);
    MaybeSave("window-canvas.png");
    // Canvas point (x, y) lands on window pixel (2x, 2y), top-left origin.
    ExpectRect(96, 96, 160, 160, kRed, "red");
    ExpectRect(832, 96, 960, 160, kGreen, "green");
    ExpectRect(480, 448, 544, 512, kBlue, "blue");
    ExpectRect(624, 304, 656, 336, kYellow, "yellow");
    ExpectRect(496, 304, 528, 336, kWhite, "centre badge");
    EXPECT_EQ(At(10, 10), kBlack);
    EXPECT_EQ(At(1023, 575), kBlack);
}

TEST_F(WindowScene, WindowPictureFollowsTheCameraPositionRotationAndScale) {
    Camera& camera = *scene->mainCamera;
    camera.position = {256 + 32, 160}; // look 32 canvas pixels further right
    pixels = Picture();
    MaybeSave("window-camera-moved.png");
    ExpectRect(32, 96, 96, 160, kRed, "red, moved left");
    ExpectRect(496, 304, 528, 336, kWhite, "badge stays in the centre");

    camera.position = {256, 160};
    camera.rotation = 90; // canvas +x turns to window down
    pixels = Picture();
    MaybeSave("window-camera-rotated.png");
    ExpectRect(496, 432, 528, 464, kYellow, "yellow, turned below the centre");

    camera.rotation = 0;
    camera.scale = {2, 2};
    pixels = Picture();
    ExpectRect(736, 288, 800, 352, kYellow, "yellow, twice as far and twice as big");
}

TEST_F(WindowScene, WindowResizeRescalesTheCanvasToTheNewWidth) {
    SDL_SetWindowSize(tg->window()->Window(), 1280, 720);
    Platform& platform = tg->game().platform;
    for (int i = 0; i < 200 && platform.width != 1280; ++i) {
        tg->RunFrames(1);
        SDL_Delay(10);
    }
    ASSERT_EQ(platform.width, 1280);
    ASSERT_EQ(platform.height, 720);
    EXPECT_FLOAT_EQ(tg->game().graphics.resolutionScale.x, 2.5f);
    EXPECT_EQ(tg->game().graphics.virtualWidth, 512);

    tg->RunFrames(1); // the driver sizes its buffers at the swap after the change
    pixels = Picture();
    ASSERT_EQ(width, 1280);
    MaybeSave("window-resized.png");
    ExpectRect(120, 120, 200, 200, kRed, "red at scale 2.5");
    ExpectRect(620, 380, 660, 420, kWhite, "badge in the new centre");
    EXPECT_EQ(At(1279, 719), kBlack);
}

TEST(Window, WindowOpensCentredResizableWithTheTitleAndALegacyContext) {
    RequireDisplay();
    Game game("KRESTOVANI");
    SDL_Window* window = WindowOf(game);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "KRESTOVANI");
    EXPECT_EQ(game.platform.width, 1024);
    EXPECT_EQ(game.platform.height, 576);
    Uint32 flags = SDL_GetWindowFlags(window);
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(flags & SDL_WINDOW_FULLSCREEN);

    SDL_Rect bounds;
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds), 0);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(x, bounds.x + (bounds.w - 1024) / 2);
    EXPECT_EQ(y, bounds.y + (bounds.h - 576) / 2);

    int doubleBuffered = 0, depth = 0;
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    EXPECT_EQ(doubleBuffered, 1);
    EXPECT_GE(depth, 16);
    // The fixed-function pipeline is there: matrix stacks and immediate mode.
    glGetError();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glBegin(GL_QUADS);
    glEnd();
    glPopMatrix();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// With no window manager nobody hands out the focus but the window itself:
// the platform asks the X server for it, so the game does not wait forever.
TEST(Window, WindowBecomesActiveOnABareXServer) {
    RequireDisplay();
    Game game("KRESTOVANI");
    EXPECT_TRUE(PumpUntil(game.platform, [&] { return game.platform.IsWindowActive(); }));
}

TEST(Window, WindowCloseRequestEndsMainAfterTheFrameInProgress) {
    RequireDisplay();
    Journal journal;
    Game game("KRESTOVANI");
    // Updates run only while the window has the focus, and the request is sent
    // from an update: wait for the focus first, so a slow X server cannot hang this.
    ASSERT_TRUE(PumpUntil(game.platform, [&] { return game.platform.IsWindowActive(); }));
    auto* scene = new RecordingScene(journal, "S");
    SDL_SysWMinfo x11 = X11Of(WindowOf(game));
    scene->onUpdate = [&](RecordingScene& self) {
        if (self.updates == 1) SendCloseRequest(x11.info.x11.display, x11.info.x11.window);
    };
    bool renderedWhileQuitting = false;
    scene->onRender = [&](RecordingScene&) { renderedWhileQuitting = renderedWhileQuitting || game.quit; };
    game.SetScene(scene);

    game.Main(); // returns only once the close request has come back from the X server

    EXPECT_TRUE(game.quit);
    EXPECT_TRUE(renderedWhileQuitting) << "the frame in which the request arrived completed";
    EXPECT_EQ(journal.back(), "S.Render") << "no frame began after that one";
}

class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        RequireDisplay();
        game = std::make_unique<Game>("KRESTOVANI");
        x11 = X11Of(WindowOf(*game));
        ASSERT_TRUE(PumpUntil(game->platform, [&] { return game->platform.IsWindowActive(); }));
    }
    void Key(KeySym key, bool down) {
        Display* d = x11.info.x11.display;
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), down ? True : False, 0);
        XSync(d, False);
    }
    // One frame's keyboard sample of an engine key.
    bool Sample(int keyCode) {
        game->platform.PumpMessages();
        return game->platform.rawKeys[keyCode];
    }

    std::unique_ptr<Game> game;
    SDL_SysWMinfo x11;
};

TEST_F(WindowKeys, WindowKeyTappedBetweenSamplesReadsHeldInExactlyOne) {
    Key(XK_q, true);
    Key(XK_q, false);
    EXPECT_TRUE(Sample(KEY_Q));
    EXPECT_FALSE(Sample(KEY_Q));
    EXPECT_FALSE(game->platform.rawKeys[KEY_A]);
}

TEST_F(WindowKeys, WindowKeyHeldReadsHeldUntilReleased) {
    Key(XK_1, true);
    EXPECT_TRUE(Sample(KEY_1));
    EXPECT_TRUE(Sample(KEY_1));
    EXPECT_FALSE(Sample(KEY_KP1)) << "the digit row is not the keypad";
    Key(XK_1, false);
    EXPECT_FALSE(Sample(KEY_1));
}

// The X server repeats a held key; the repeats are not new presses, so the
// first sample after the release reads the key up.
TEST_F(WindowKeys, WindowKeyAutoRepeatChangesNothing) {
    int repeats = 0;
    auto countRepeats = [](void* count, SDL_Event* e) {
        if (e->type == SDL_KEYDOWN && e->key.repeat) ++*static_cast<int*>(count);
        return 0;
    };
    SDL_AddEventWatch(countRepeats, &repeats);
    Key(XK_w, true);
    EXPECT_TRUE(Sample(KEY_W));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200)); // past the repeat delay
    Key(XK_w, false);
    EXPECT_FALSE(Sample(KEY_W));
    SDL_DelEventWatch(countRepeats, &repeats);
    EXPECT_GT(repeats, 0) << "the server did not repeat the key, so this test proved nothing";
}

// Where the driver will not wait for the display (Xvfb refuses vsync), the
// platform sleeps to about one frame per refresh instead of spinning.
TEST(Window, WindowSwapsAtMostOncePerDisplayRefresh) {
    RequireDisplay();
    Game game("KRESTOVANI");
    SDL_DisplayMode mode;
    int refresh = 60;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(WindowOf(game)), &mode) == 0 && mode.refresh_rate > 0)
        refresh = mode.refresh_rate;
    game.platform.SwapBuffers();
    auto start = std::chrono::steady_clock::now();
    const int frames = 30;
    for (int i = 0; i < frames; ++i) game.platform.SwapBuffers();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Sleeps are whole milliseconds rounded down: up to 1 ms short per frame.
    EXPECT_GE(ms, frames * (1000.0 / refresh - 1.0));
}

// Without any display there is no window: the start fails quietly with exit
// code 1 instead of running an invisible game that waits for focus forever.
TEST(WindowDeath, WindowlessStartExitsWithCode1AndNoMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto start = [] {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        Game game("KRESTOVANI");
        std::fputs("started\n", stderr);
        std::exit(0);
    };
    EXPECT_EXIT(start(), testing::ExitedWithCode(1), "^$");
}

// The game program itself: one window captioned "KRESTOVANI" with a
// 1024 x 576 client area; closing it ends the process with exit code 0.
TEST(Window, WindowOfTheGameProgramClosesWithExitCode0) {
    RequireDisplay();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    std::string binary = KRESTOVANI_GAME_BINARY;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("ALSOFT_DRIVERS=null");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {binary.data(), nullptr};
    pid_t pid = 0;
    // The game reads "../Content/" from where it runs: the build's bin folder.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, binary.substr(0, binary.rfind('/')).c_str());
    int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);

    // Find its top-level window by the process id SDL stores on it.
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    ::Window found = 0;
    int windowsOfPid = 0;
    for (int tries = 0; tries < 300 && !found; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
        windowsOfPid = 0;
        for (unsigned i = 0; i < count; ++i) {
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &data) == Success &&
                data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
                XWindowAttributes attributes;
                XGetWindowAttributes(display, children[i], &attributes);
                if (attributes.map_state == IsViewable) {
                    ++windowsOfPid;
                    found = children[i];
                }
            }
            if (data) XFree(data);
        }
        if (children) XFree(children);
    }
    if (!found) kill(pid, SIGKILL);
    ASSERT_NE(found, 0u) << "the game showed no window";
    EXPECT_EQ(windowsOfPid, 1);

    char* name = nullptr;
    XFetchName(display, found, &name);
    EXPECT_STREQ(name, "KRESTOVANI");
    if (name) XFree(name);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, found, &attributes);
    EXPECT_EQ(attributes.width, 1024);
    EXPECT_EQ(attributes.height, 576);

    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let it run a few frames
    SendCloseRequest(display, found);
    int status = 0;
    pid_t done = 0;
    for (int tries = 0; tries < 200 && done == 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done = waitpid(pid, &status, WNOHANG);
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the game did not end within ten seconds of the close request";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    XCloseDisplay(display);
}

} // namespace
