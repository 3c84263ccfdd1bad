#include "tools/drive/Drive.h"

#include "platform/os/Clock.h"
#include "platform/os/IntlSettings.h"
#include "platform/os/SystemDirectory.h"
#include "runtime/datetime/RegionalPictures.h"
#include "runtime/window/Quiescence.h"
#include "runtime/window/Threads.h"
#include "runtime/window/ToolkitBinding.h"

#include <stdexcept>
#include <system_error>

namespace tamberlo::drive {

namespace {

// The drive that waits for its program to become runtime thread 1. Thread hooks cannot be
// removed, so one hook serves every drive of the process.
std::mutex startMutex;
std::function<void()> startedCallback;

void onThreadStart() {
    if (ThreadNumber() != 1)
        return;
    std::lock_guard lock(startMutex);
    if (startedCallback)
        startedCallback();
}

void registerStartHook() {
    static const bool registered = [] {
        addThreadHooks(&onThreadStart, nullptr);
        return true;
    }();
    (void)registered;
}

} // namespace

Drive::Drive(const DriveOptions& options) {
    // Paths given relative to where the tool started keep meaning that after --cwd.
    const auto fixed = [](const std::filesystem::path& path) {
        return path.empty() ? path : std::filesystem::absolute(path);
    };
    const std::filesystem::path environment = fixed(options.environment);
    if (options.systemDirectory)
        os::setSystemDirectory(fixed(*options.systemDirectory));
    if (options.currentDirectory) {
        std::error_code error;
        std::filesystem::current_path(*options.currentDirectory, error);
        if (error)
            throw std::runtime_error("cannot enter " + options.currentDirectory->string() + ": " +
                                     error.message());
    }
    os::setClock(&m_clock);
    os::setShell(&m_shell);
    os::setDesktopSettings(&m_desktop);
    setToolkit(&m_screen);
    // The date and time pictures come from the same source as the currency items: win.ini alone,
    // so that a script prints the same on every machine, or the desktop's settings, as tamberlo
    // reads them. Only the first build in a process counts.
    if (options.regional == RegionalSource::Desktop) {
        buildRegionalPictures(os::desktopIntlSettings(), environment);
    } else {
        os::setRegionalIntlSettings(&m_locale);
        buildRegionalPictures(os::ProfileIntlSettings(os::profilePath("win.ini")), environment);
    }
    registerStartHook();
}

Drive::~Drive() {
    if (m_program.joinable())
        m_program.join();
    {
        std::lock_guard lock(startMutex);
        startedCallback = nullptr;
    }
    setToolkit(nullptr);
    os::setDesktopSettings(nullptr);
    os::setRegionalIntlSettings(nullptr);
    os::setShell(nullptr);
    os::setClock(nullptr);
    os::setSystemDirectory({});
}

void Drive::start(Program program) {
    m_dragAtStart = m_desktop.dragFullWindows();
    {
        std::lock_guard lock(startMutex);
        startedCallback = [this] {
            std::lock_guard own(m_mutex);
            m_started = true;
            m_changed.notify_all();
        };
    }
    m_program = std::thread(&Drive::run, this, std::move(program));
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_started || m_returned; });
}

void Drive::run(Program program) {
    const int code = program();
    // A program that leaves its first thread adopted would never let the runtime settle.
    releaseThread();
    std::lock_guard lock(m_mutex);
    m_exitCode = code;
    m_returned = true;
    m_changed.notify_all();
}

bool Drive::settle() {
    return waitUntilQuiescent();
}

bool Drive::ended() const {
    return m_screen.quitRequested();
}

std::string Drive::finish() {
    settle();
    {
        std::lock_guard lock(m_mutex);
        if (!m_returned && !ended())
            return "running";
    }
    // The first thread has ended, so the program returns at once.
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_returned; });
    return "exit " + std::to_string(m_exitCode);
}

void Drive::abandon() {
    if (m_dragAtStart && m_desktop.dragFullWindows() != m_dragAtStart)
        m_desktop.setDragFullWindows(*m_dragAtStart, true);
}

std::vector<NamedWindow> Drive::windows() {
    if (ended())
        return {};
    return m_names.name(openWindows(), [this](std::uint32_t id) {
        const auto data = m_screen.window(id);
        return data && data->modal;
    });
}

std::optional<std::uint32_t> Drive::window(std::string_view name) {
    return findWindow(windows(), name);
}

} // namespace tamberlo::drive
