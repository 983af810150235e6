#include "tool/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "lang/lang.h"

namespace umbrax::tool {

namespace {

constexpr mode_t WRITE_BITS = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t NEW_FILE_MODE = 0666;

OutputResult failed(const std::string& why) {
  return {OutputStatus::Failed, why};
}

OutputResult failedErrno(int error) {
  return failed(std::strerror(error));
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

// Takes a path; follows it through symbolic links to the path of what they
// finally name (which need not exist). False when the chain is too long or
// a link cannot be read.
bool followLinks(std::string path, std::string& target, std::string& why) {
  for (int hop = 0; hop <= MAX_LINK_HOPS; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return true;
    }
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    const ssize_t n = readlink(path.c_str(), link.data(), link.size());
    if (n < 0) {
      why = std::strerror(errno);
      return false;
    }
    link.resize(static_cast<std::size_t>(n));
    path = !link.empty() && link[0] == '/' ? link : folderOf(path) + link;
  }
  why = std::strerror(ELOOP);
  return false;
}

// Writes directly to what stands at the path (a FIFO or a device).
OutputResult writeDirectly(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failedErrno(errno);
  const bool ok = writeAllTo(fd, bytes);
  const int error = errno;
  if (close(fd) != 0 && ok) return failedErrno(errno);
  if (!ok) return failedErrno(error);
  return {OutputStatus::Written, ""};
}

// Replaces (or makes) the regular file at `target` through a temporary file
// beside it; `old` is the file's status when it exists.
OutputResult replaceFile(const std::string& target, std::string_view bytes,
                         const struct stat* old) {
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return failedErrno(errno);
  bool ok = writeAllTo(fd, bytes);
  int error = errno;
  mode_t mode = NEW_FILE_MODE;
  if (old) {
    mode = old->st_mode & 07777;
    // The owner and group stay where the user may keep them (root, or the
    // owner keeping a group of theirs); else the file becomes the user's.
    if (fchown(fd, old->st_uid, old->st_gid) != 0) {
      (void)!fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    }
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  // After fchown, which may clear the set-id bits.
  if (ok && fchmod(fd, mode) != 0) {
    ok = false;
    error = errno;
  }
  if (ok && fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    return failedErrno(error);
  }
  return {OutputStatus::Written, ""};
}

}  // namespace

bool writeAllTo(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

OutputResult WRITE_OUTPUT_FILE(const std::string& path, std::string_view bytes,
                               const std::vector<std::string>& filesRead) {
  std::string target, why;
  if (!followLinks(path, target, why)) return failed(why);

  struct stat st;
  if (stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return failedErrno(errno);
    return replaceFile(target, bytes, nullptr);
  }
  for (const std::string& read : filesRead) {
    struct stat rs;
    if (stat(read.c_str(), &rs) == 0 && rs.st_dev == st.st_dev && rs.st_ino == st.st_ino) {
      return {OutputStatus::Refused, MSG_UTF8(Msg::OutputIsReadFile, {read})};
    }
  }
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return writeDirectly(target, bytes);
  if (S_ISDIR(st.st_mode)) return failed(MSG_UTF8(Msg::OutputIsDirectory));
  if (!S_ISREG(st.st_mode)) return failed(MSG_UTF8(Msg::OutputNotAFile));
  if ((st.st_mode & WRITE_BITS) == 0 || access(target.c_str(), W_OK) != 0) {
    return failed(MSG_UTF8(Msg::OutputReadOnly));
  }
  return replaceFile(target, bytes, &st);
}

}  // namespace umbrax::tool
