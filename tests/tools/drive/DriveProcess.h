#pragma once

#include "tests/support/TempDirectory.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tamberlo::testing {

// What one run of tamberlo-drive printed and how it ended.
struct DriveRun {
    std::string output; // standard output
    std::string errors; // standard error
    int status = -1;    // exit status, or -1 when it did not exit normally
};

// Runs the tamberlo-drive program (TAMBERLO_DRIVE_PROGRAM) with `arguments`, the script on its
// standard input, in `work` (which receives the script and what it prints), with HOME and
// XDG_CONFIG_HOME inside `work` so that no settings of the user's are touched. With
// `fileSizeLimit`, a file cannot grow beyond that many bytes, as on a full disk.
inline DriveRun runDrive(const std::filesystem::path& work, std::vector<std::string> arguments,
                         const std::string& script, long fileSizeLimit = -1) {
    std::filesystem::create_directories(work / "home");
    writeBytes(work / "script.in", script);
    arguments.insert(arguments.begin(), TAMBERLO_DRIVE_PROGRAM);
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = {"HOME=" + (work / "home").string(),
                                            "XDG_CONFIG_HOME=" + (work / "home").string(),
                                            "PATH=/usr/bin:/bin"};
    for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(keep))
            environment.push_back(std::string(keep) + "=" + value);
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    DriveRun run;
    const pid_t child = ::fork();
    if (child == 0) {
        int in = ::open((work / "script.in").c_str(), O_RDONLY);
        int out = ::open((work / "script.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open((work / "script.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0)
            ::_exit(127);
        if (fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
            rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.output = readBytes(work / "script.out");
    run.errors = readBytes(work / "script.err");
    return run;
}

} // namespace tamberlo::testing
