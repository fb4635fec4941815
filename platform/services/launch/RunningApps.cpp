#include "RunningApps.h"

#include "device/Device.h"
#include "log/PlatformLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace msg_services {

using msg_device::ChangeLog;
using msg_device::Connection;

namespace {

// Each instance is a file, "<device>/running/<app id>", holding its process id. Not a row of the
// device's database: entering is the launch's only write, and the first write of a process restarts
// the database's journal, which is synced to the disk (a flush of milliseconds, tens on a busy disk)
// before the first frame. A record needs no sync: one that a crash loses or leaves behind names no
// live process, which counts as none.
constexpr const char* RECORDS = "running";

bool alive(int pid) {
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

// The record's path; empty for an id that is not a file name of the folder. The folder's names
// that begin with a dot are the records' locks and replacements, which no id can take.
std::string recordPath(const std::string& appId) {
    if (appId.empty() || appId[0] == '.' || appId.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return std::string();
    msg_device::Device* dev = msg_device::Device::getDefault();
    return dev ? dev->dir() + "/" + RECORDS + "/" + appId : std::string();
}

// "<folder>/.<app id><suffix>", beside the record.
std::string besideRecord(const std::string& path, const std::string& suffix) {
    size_t slash = path.rfind('/');
    return path.substr(0, slash + 1) + "." + path.substr(slash + 1) + suffix;
}

// Held while a record is replaced or removed: a process leaving removes its own record only, never
// one that another instance has just written.
class RecordLock {
public:
    explicit RecordLock(const std::string& path)
        : _fd(open(besideRecord(path, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (_fd >= 0 && flock(_fd, LOCK_EX) != 0) {
            close(_fd);
            _fd = -1;
        }
    }
    ~RecordLock() {
        if (_fd >= 0)
            close(_fd);
    }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
    bool held() const { return _fd >= 0; }

private:
    int _fd;
};

int readPid(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[16] = {};
    ssize_t n = read(fd, text, sizeof(text) - 1);
    close(fd);
    if (n <= 0)
        return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    return end != text && *end == '\n' && pid > 0 && pid <= 0x7fffffff ? static_cast<int>(pid) : 0;
}

bool writePid(const std::string& path, int pid) {
    std::string temporary = besideRecord(path, "." + std::to_string(pid));
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    PLAT_RETV_IF(fd < 0, false, "cannot write %s: %s", temporary.c_str(), strerror(errno));
    std::string text = std::to_string(pid) + "\n";
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        PLAT_LOGE("cannot write %s: %s", path.c_str(), strerror(errno));
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

bool RunningApps::enter(const std::string& appId, int pid) {
    std::string path = recordPath(appId);
    PLAT_RETV_IF(path.empty(), false, "no record for the application \"%s\"", appId.c_str());
    std::string dir = path.substr(0, path.rfind('/'));
    PLAT_RETV_IF(mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST, false, "cannot create %s: %s", dir.c_str(),
                 strerror(errno));
    RecordLock lock(path);
    PLAT_RETV_IF(!lock.held(), false, "cannot lock %s: %s", path.c_str(), strerror(errno));
    return writePid(path, pid);
}

void RunningApps::leave(const std::string& appId, int pid) {
    std::string path = recordPath(appId);
    if (path.empty())
        return;
    RecordLock lock(path);
    if (lock.held() && readPid(path) == pid)
        unlink(path.c_str());
}

int RunningApps::find(const std::string& appId) {
    std::string path = recordPath(appId);
    int pid = path.empty() ? 0 : readPid(path);
    return alive(pid) ? pid : 0;
}

std::string RunningApps::requestTopic(const std::string& appId) {
    return "launch/request/" + appId;
}

bool RunningApps::deliver(const std::string& appId, const std::string& requestJson) {
    msg_device::Device* dev = msg_device::Device::getDefault();
    PLAT_RETV_IF(!dev, false, "no device");
    return dev->write([&](Connection&, ChangeLog& log) {
        log.append(requestTopic(appId), requestJson);
        return true;
    });
}

} // namespace msg_services
