#include "platform/os/Profile.h"

#include "platform/os/AtomicFile.h"
#include "platform/os/FileContents.h"
#include "platform/os/IniFile.h"
#include "platform/os/SystemDirectory.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace tamberlo::os {
namespace {

// A file as last read or written, and which version of it that was.
struct CachedFile {
    FileIdentity identity;
    IniFile ini;
};

// One lock for the cache and every write: a write is read, change, replace, and two threads of
// this process must not lose each other's changes to the same file.
std::mutex profileMutex;
std::map<std::filesystem::path, CachedFile> cache;
std::set<std::filesystem::path> failingFiles; // reported once until they are written again

bool isBareName(std::string_view file) {
    return file.find('/') == std::string_view::npos;
}

// The file's parsed contents, read again only when it changed on disk; nothing when it is
// missing or cannot be read (`contents` tells which). Called with profileMutex held.
CachedFile* load(const std::filesystem::path& path, FileContents& contents) {
    auto found = cache.find(path);
    contents = readFileContents(path, maximumSettingsFileSize,
                                found != cache.end() ? &found->second.identity : nullptr);
    switch (contents.state) {
    case FileContents::State::Unchanged:
        return &found->second;
    case FileContents::State::Read: {
        CachedFile fresh{contents.identity, IniFile::parse(std::move(contents.bytes))};
        if (found == cache.end())
            return &cache.emplace(path, std::move(fresh)).first->second;
        found->second = std::move(fresh);
        return &found->second;
    }
    default:
        if (found != cache.end())
            cache.erase(found);
        return nullptr;
    }
}

// What a write aimed at, to name what was lost ("[Desktop] DragFullWindows" left at 0).
struct Target {
    std::string_view section;
    std::string_view key;
};

// The program says nothing to the user about settings it could not save; stderr tells whoever
// set up the machine, once per file until a write to it succeeds.
void reportFailure(const std::filesystem::path& path, Target target, const char* step, int error) {
    if (failingFiles.insert(path).second)
        std::fprintf(stderr, "settings not saved: %s: [%.*s] %.*s: %s: %s\n", path.c_str(),
                     static_cast<int>(target.section.size()), target.section.data(),
                     static_cast<int>(target.key.size()), target.key.data(), step,
                     std::strerror(error));
}

// Makes the folder and the missing ones above it; 0, or the errno that stopped it. A new folder
// belongs to the owner of the folder it is made in, as a new file does (AtomicFile.h).
int createFolders(const std::filesystem::path& folder) {
    struct stat info {};
    if (folder.empty() || ::stat(folder.c_str(), &info) == 0)
        return folder.empty() || S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    if (int error = createFolders(folder.parent_path()))
        return error;
    if (::mkdir(folder.c_str(), 0777) != 0)
        return errno == EEXIST ? 0 : errno;
    struct stat parent {};
    if (::geteuid() == 0 && ::stat(folder.parent_path().c_str(), &parent) == 0 &&
        ::chown(folder.c_str(), parent.st_uid, parent.st_gid) != 0) {
        // best effort: the folder is there either way
    }
    return 0;
}

template <typename Edit>
bool updateProfile(std::string_view file, Target target, Edit edit) {
    auto path = profilePath(file);
    std::lock_guard lock(profileMutex);
    if (path.empty()) {
        reportFailure(file.empty() ? "win.ini" : file, target, "finding the system directory",
                      ENOENT);
        return false;
    }
    FileContents contents;
    CachedFile* cached = load(path, contents);
    if (contents.state == FileContents::State::Unreadable) {
        reportFailure(path, target, "reading it", contents.error);
        return false; // what it holds would be lost
    }
    if (!cached)
        cached = &(cache[path] = CachedFile{});
    auto change = edit(cached->ini);
    if (change != IniFile::Edit::Changed) {
        if (contents.state == FileContents::State::Missing)
            cache.erase(path);
        return change == IniFile::Edit::Unchanged; // nothing to write: no need to touch the disk
    }
    if (contents.state == FileContents::State::Missing && isBareName(file)) {
        if (int error = createFolders(path.parent_path())) {
            cache.erase(path);
            reportFailure(path, target, "creating its folder", error);
            return false;
        }
    }
    auto result = replaceFileAtomically(path, cached->ini.serialize());
    if (result.replaced)
        cached->identity = result.written;
    else
        cache.erase(path); // the change never reached the disk
    if (result.error != 0) {
        reportFailure(path, target, result.step, result.error);
        return false;
    }
    failingFiles.erase(path);
    return true;
}

} // namespace

int profileNumber(std::string_view text) {
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        if (number > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(number);
}

std::optional<std::string> readProfileValue(std::string_view section, std::string_view key,
                                            std::string_view file) {
    auto path = profilePath(file);
    if (path.empty())
        return std::nullopt;
    std::lock_guard lock(profileMutex);
    FileContents contents;
    const CachedFile* cached = load(path, contents);
    return cached ? cached->ini.value(section, key) : std::nullopt;
}

std::string getPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view file) {
    auto value = readProfileValue(section, key, file);
    return value ? std::move(*value) : std::string(defaultValue);
}

int getPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view file) {
    auto value = readProfileValue(section, key, file);
    return value ? profileNumber(*value) : defaultValue;
}

bool writePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view file) {
    return updateProfile(file, {section, key},
                         [&](IniFile& ini) { return ini.set(section, key, value); });
}

bool deletePrivateProfileKey(std::string_view section, std::string_view key,
                             std::string_view file) {
    return updateProfile(file, {section, key},
                         [&](IniFile& ini) { return ini.remove(section, key); });
}

std::string getProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue) {
    return getPrivateProfileString(section, key, defaultValue, {});
}

int getProfileInt(std::string_view section, std::string_view key, int defaultValue) {
    return getPrivateProfileInt(section, key, defaultValue, {});
}

bool writeProfileString(std::string_view section, std::string_view key, std::string_view value) {
    return writePrivateProfileString(section, key, value, {});
}

} // namespace tamberlo::os
