// The tools' file output (--output FILE), as careful as the program's own
// file layer with what stands at the path:
//   - a symbolic link is followed (a chain of at most MAX_LINK_HOPS links);
//     the file it names is written, the link stays;
//   - a FIFO or a character device (a pipe to a reader, /dev/null, a
//     terminal) is written directly, as a shell's ">" writes it;
//   - a directory, a block device or a socket is refused;
//   - a regular file is replaced whole through a temporary file beside it
//     (in the link target's folder), keeping its mode and, where allowed, its
//     owner and group; on any failure the old file stays and nothing is left
//     behind; a read-only file is refused;
//   - a new file gets the usual permissions (0666 less the umask);
//   - a path that is the same file as one the tool reads (DELTA-T.DAT, ...)
//     is refused as a usage error, before anything is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace umbrax::tool {

constexpr int MAX_LINK_HOPS = 40;

enum class OutputStatus {
  Written,
  Refused,  // the path names a file the tool reads: a usage error
  Failed,   // not written (the message says why); what stood there stays
};

struct OutputResult {
  OutputStatus status = OutputStatus::Failed;
  std::string why;  // for "cannot write PATH: why"
};

// Takes the path, the bytes and the files the tool reads (paths as the tool
// opens them, e.g. "DELTA-T.DAT"); writes the bytes as described above.
OutputResult WRITE_OUTPUT_FILE(const std::string& path, std::string_view bytes,
                               const std::vector<std::string>& filesRead);

// Writes all bytes to the descriptor (again after EINTR); false with errno
// on a failed write.
bool writeAllTo(int fd, std::string_view bytes);

}  // namespace umbrax::tool
