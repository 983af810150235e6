// The engine, the list texts and the command-line tools stay free of the
// screen: their sources include only the engine, the astronomy, the list
// texts and the platform's text layer, so that umbrax-list and umbrax-path
// build and link without the framebuffer, keys or libpng.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The platform's text layer (platform/CMakeLists.txt, TEXT_SOURCES).
const std::set<std::string> TEXT_LAYER = {"platform/console.h", "platform/cp437.h",
                                          "platform/numtext.h", "platform/textfile.h"};

// Takes a source file; returns the project headers it includes ("dir/name.h").
std::vector<std::string> projectIncludes(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> found;
  std::string line;
  const std::string directive = "#include \"";
  while (std::getline(in, line)) {
    if (line.rfind(directive, 0) != 0) continue;
    const std::size_t end = line.find('"', directive.size());
    if (end != std::string::npos)
      found.push_back(line.substr(directive.size(), end - directive.size()));
  }
  return found;
}

bool allowed(const std::string& header, const std::vector<std::string>& folders) {
  if (TEXT_LAYER.count(header) != 0) return true;
  for (const std::string& f : folders)
    if (header.rfind(f, 0) == 0) return true;
  return false;
}

struct LayerCase {
  const char* name;
  std::vector<std::string> files;    // relative to the source tree; a folder means its .h and .cpp
  std::vector<std::string> folders;  // or single headers, allowed besides the text layer
};

TEST(Layering, EngineAndListTextsIncludeNothingOfTheScreen) {
  const fs::path root = UMBRAX_SOURCE_DIR;
  const std::vector<LayerCase> cases = {
      {"the engine", {"eclipse"}, {"astro/", "eclipse/"}},
      {"the list and report texts",
       {"reports/headers.h", "reports/headers.cpp", "reports/list_text.h", "reports/list_text.cpp"},
       {"astro/", "eclipse/", "reports/headers.h", "reports/list_text.h"}},
      {"the command-line tools",
       {"app/umbrax_list.cpp", "app/umbrax_path.cpp", "app/tool_text.h", "app/tool_text.cpp",
        "app/command_line.h"},
       {"astro/", "eclipse/", "reports/headers.h", "reports/list_text.h", "app/tool_text.h",
        "app/command_line.h"}},
  };
  for (const LayerCase& c : cases) {
    std::vector<fs::path> sources;
    for (const std::string& f : c.files) {
      const fs::path p = root / f;
      if (!fs::is_directory(p)) {
        sources.push_back(p);
        continue;
      }
      for (const fs::directory_entry& e : fs::directory_iterator(p)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) sources.push_back(e.path());
      }
    }
    ASSERT_GE(sources.size(), c.files.size()) << c.name;
    for (const fs::path& s : sources) {
      ASSERT_TRUE(fs::is_regular_file(s)) << s;
      for (const std::string& h : projectIncludes(s)) {
        EXPECT_TRUE(allowed(h, c.folders))
            << c.name << ": " << fs::relative(s, root).string() << " includes " << h;
      }
    }
  }
}

}  // namespace
