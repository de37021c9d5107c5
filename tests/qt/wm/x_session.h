/*
 * Starts a private X server and a window manager as child processes, and stops both when the
 * object is destroyed. Start launches the server and reads the display number it writes down a
 * pipe. It then exports DISPLAY, launches the manager, and polls the root window until the manager
 * has claimed the screen. The destructor stops the manager first and the server second, each with
 * SIGTERM and then SIGKILL if it lingers, so anything Start launched before a failure is still
 * reaped.
 */
#pragma once
// A private X server (Xvfb, on a display number it finds free) with a window manager (openbox)
// on it, for tests that need windows to be mapped as a person's are. Both end with the object.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// Declared so that posix_spawnp hands each child the current environment, including the DISPLAY
// that Start sets before the manager is launched.
extern char** environ;

namespace qttest {

class XSession {
public:
    XSession() = default;
    // Copying is removed because a copy's destructor would signal and reap the same process ids a
    // second time.
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    // The manager is stopped while the server it is connected to still runs.
    ~XSession() {
        Stop(wm_);
        Stop(server_);
    }

    // Starts both and points DISPLAY at the server. False with the reason when it cannot.
    bool Start(std::string& why) {
        // The read end is kept by this process; the write end's number is passed on the command
        // line so the server can report the display it chose.
        int fds[2];
        if (pipe(fds) != 0) return Fail(why, "no pipe");
        const std::string fd = std::to_string(fds[1]);
        // With -displayfd, Xvfb picks a free display itself and writes its number and a newline to
        // that descriptor; the child closes the read end, which it does not need.
        server_ = Spawn({"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, fds[0]);
        // Closing this copy of the write end means a server that dies or closes its own copy ends
        // the read loop with end of file instead of blocking.
        close(fds[1]);
        if (server_ <= 0) {
            close(fds[0]);
            return Fail(why, "Xvfb could not be started (is it installed? Debian package xvfb)");
        }
        std::string number;
        // Each byte may take up to 15 seconds. Reading stops at the newline, at end of file or on
        // a timeout, so "12\n" gives ":12".
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return Fail(why, "Xvfb started but gave no display number");
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        // Launched only after DISPLAY is set, so the manager inherits it and connects to this
        // server.
        wm_ = Spawn({"openbox", "--sm-disable"}, -1);
        if (wm_ <= 0) return Fail(why, "openbox could not be started (is it installed? Debian package openbox)");
        if (!WaitForWindowManager()) return Fail(why, "openbox did not take the screen of " + display_);
        return true;
    }
    const std::string& Display() const { return display_; }

private:
    static bool Fail(std::string& why, std::string text) {
        why = std::move(text);
        return false;
    }

    // Runs args[0], looked up on PATH, with output and errors sent to /dev/null, and returns its
    // pid or -1. The arguments are taken by value so that data() yields writable strings that
    // outlive the call.
    static pid_t Spawn(std::vector<std::string> args, int close_fd) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (close_fd >= 0) posix_spawn_file_actions_addclose(&actions, close_fd);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    // After SIGTERM this polls up to 200 times at 10 ms, about two seconds, then sends SIGKILL and
    // waits blocking so the child is reaped. Setting pid to -1 makes a second call do nothing.
    static void Stop(pid_t& pid) {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        pid = -1;
    }

    // The window manager announces itself on the root window.
    bool WaitForWindowManager() {
        // Uses its own short-lived connection. A failed xcb_connect still returns an object that
        // must be disconnected.
        xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return false;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const char* name = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
        bool up = false;
        // A manager that follows the EWMH convention sets _NET_SUPPORTING_WM_CHECK on the root
        // window. The loop reads one WINDOW item up to 1500 times at 10 ms, about 15 seconds. It
        // never runs if the atom could not be interned, which yields false.
        for (int i = 0; atom && i < 1500 && !up; ++i) {
            xcb_get_property_reply_t* r = xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
            up = r && xcb_get_property_value_length(r) > 0;
            std::free(r);
            if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::free(atom);
        xcb_disconnect(c);
        return up;
    }

    // -1 marks a process not started or already stopped, which Stop skips.
    pid_t server_ = -1;
    pid_t wm_ = -1;
    std::string display_;
};

}  // namespace qttest
