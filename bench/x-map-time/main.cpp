// Measures a program's start-up from outside, the same way for every program: subscribes to the
// map notifications of the X server's root window, starts the program and stops the clock at the
// first top-level window of at least MIN x MIN pixels that the server maps. Then reads the
// program's peak resident memory so far, ends it (SIGTERM) and prints one line:
//
//   mapped <milliseconds> peak-rss <KiB>
//
//   x_map_time [--min-size MIN] [--trace] PROGRAM [ARGUMENTS...]
//
// --trace hands the launch moment to the program as TAMBERLO_STARTUP_TRACE (CLOCK_MONOTONIC
// nanoseconds), so that tamberlo's start-up trace counts from there. Exit status 1 when the
// display cannot be opened or the program ends without mapping a window.

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// VmHWM of /proc/PID/status, in KiB; -1 when it cannot be read.
long peakResidentKiB(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return -1;
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, file))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    std::fclose(file);
    return kib;
}

int usage() {
    std::fprintf(stderr, "usage: x_map_time [--min-size MIN] [--trace] PROGRAM [ARGUMENTS...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int minSize = 100;
    bool trace = false;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "--min-size") == 0 && first + 1 < argc)
            minSize = std::atoi(argv[++first]);
        else if (std::strcmp(argv[first], "--trace") == 0)
            trace = true;
        else
            return usage();
    }
    if (first == argc)
        return usage();

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x_map_time: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so that the subscription is in force before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const long long start = monotonicNanoseconds();
    const pid_t pid = fork();
    if (pid == 0) {
        if (trace)
            setenv("TAMBERLO_STARTUP_TRACE", std::to_string(start).c_str(), 1);
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    // Events as they come, until a large enough window maps, the program ends or a minute passes.
    long long mapped = -1;
    bool ended = false;
    int status = 0;
    const long long limit = start + 60'000'000'000LL;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mapped < 0 && !ended && monotonicNanoseconds() < limit) {
        poll(&display, 1, 20);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            if (mapped >= 0 || (event->response_type & 0x7F) != XCB_MAP_NOTIFY)
                continue;
            const long long now = monotonicNanoseconds();
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, map->window),
                                       nullptr),
                &std::free);
            if (geometry && geometry->width >= minSize && geometry->height >= minSize)
                mapped = now;
        }
        if (xcb_connection_has_error(connection))
            break;
        ended = mapped < 0 && waitpid(pid, &status, WNOHANG) == pid;
    }
    const long peak = mapped >= 0 ? peakResidentKiB(pid) : -1;
    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    xcb_disconnect(connection);
    if (mapped < 0) {
        std::fprintf(stderr, "x_map_time: %s mapped no window\n", argv[first]);
        return 1;
    }
    std::printf("mapped %.3f peak-rss %ld\n", static_cast<double>(mapped - start) / 1e6, peak);
    return 0;
}
