// The engine, the list texts, the tool library and every command-line tool
// stay free of the screen: their sources include only the engine, the
// astronomy, the list texts, the tool library and the platform's text layer,
// so that umbrax-list builds and links without the framebuffer, keys or
// libpng. One source is let through: umbrax-path's picture
// (app/path_picture.cpp, --format png) draws on the program's own map, with
// the graphics and the headless screen but never SDL, keys or the program's
// screens; the tools reach it only through its header, which holds nothing
// of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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

// What the tool library and the command-line tools may include.
const std::vector<std::string> TOOL_LAYER = {"astro/",
                                             "eclipse/",
                                             "lang/",
                                             "reports/headers.h",
                                             "reports/list_text.h",
                                             "reports/result_text.h",
                                             "settings/delta_t_file.h",
                                             "tool/"};

// umbrax-path's picture on the program's map, and its screen-free header.
const std::string PICTURE_SOURCE = "app/path_picture.cpp";
const std::string PICTURE_HEADER = "app/path_picture.h";

// The command-line tools, found by their build rule: the sources of every
// executable in app/CMakeLists.txt that links the tool library, as
// "app/NAME.cpp".
std::vector<std::string> toolSources(const fs::path& root) {
  std::ifstream in(root / "app" / "CMakeLists.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each executable: add_executable(NAME SOURCES...).
  std::map<std::string, std::vector<std::string>> sources;
  const std::regex executable(R"(add_executable\(\s*([\w-]+)([^)]*)\))");
  for (std::sregex_iterator it(text.begin(), text.end(), executable), end; it != end; ++it) {
    std::istringstream words((*it)[2].str());
    std::string word;
    while (words >> word) sources[(*it)[1].str()].push_back("app/" + word);
  }
  std::vector<std::string> found;
  const std::regex links(R"(target_link_libraries\(\s*([\w-]+)([^)]*)\))");
  for (std::sregex_iterator it(text.begin(), text.end(), links), end; it != end; ++it) {
    std::istringstream words((*it)[2].str());
    std::string word;
    while (words >> word) {
      if (word != "umbrax_tool") continue;
      for (const std::string& s : sources[(*it)[1].str()]) found.push_back(s);
    }
  }
  return found;
}

struct LayerCase {
  std::string name;
  std::vector<std::string> files;    // relative to the source tree; a folder means its .h and .cpp
  std::vector<std::string> folders;  // or single headers, allowed besides the text layer
};

TEST(Layering, EveryCommandLineToolIsFound) {
  const std::vector<std::string> tools = toolSources(UMBRAX_SOURCE_DIR);
  EXPECT_NE(std::find(tools.begin(), tools.end(), "app/umbrax_list.cpp"), tools.end());
  EXPECT_NE(std::find(tools.begin(), tools.end(), "app/umbrax_path.cpp"), tools.end());
}

TEST(Layering, EngineAndListTextsIncludeNothingOfTheScreen) {
  const fs::path root = UMBRAX_SOURCE_DIR;
  std::vector<LayerCase> cases = {
      {"the engine", {"eclipse"}, {"astro/", "eclipse/", "umbrax/"}},
      {"the list and report texts",
       {"reports/headers.h", "reports/headers.cpp", "reports/list_text.h", "reports/list_text.cpp",
        "reports/result_text.h", "reports/result_text.cpp"},
       {"astro/", "eclipse/", "lang/", "reports/headers.h", "reports/list_text.h",
        "reports/result_text.h"}},
      // The text catalogue sits on the text layer and the astronomy's
      // notice codes, which it words.
      {"the text catalogue", {"lang"}, {"lang/", "astro/notices.h"}},
      {"the tool library", {"tool"}, TOOL_LAYER},
  };
  std::vector<std::string> toolLayer = TOOL_LAYER;
  toolLayer.push_back(PICTURE_HEADER);
  cases.push_back({"the picture's interface", {PICTURE_HEADER}, TOOL_LAYER});
  for (const std::string& source : toolSources(root)) {
    if (source == PICTURE_SOURCE) {
      std::vector<std::string> picture = toolLayer;
      picture.insert(picture.end(), {"graphics/", "platform/platform.h", "platform/surface.h",
                                     "platform/headless_backend.h"});
      cases.push_back({source, {source}, picture});
    } else {
      cases.push_back({source, {source}, toolLayer});
    }
  }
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

// Takes a folder of the source tree; returns its .h and .cpp files (not its
// tests).
std::vector<fs::path> folderSources(const fs::path& folder) {
  std::vector<fs::path> sources;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) sources.push_back(e.path());
  }
  return sources;
}

// The folders in their layers, lowest first: a folder includes nothing of
// a folder after it (so the engine, astro/ and eclipse/, never includes the
// text catalogue, lang/) (the program's state, graphics/program.h, holds the
// engine and nothing of the reports).
TEST(Layering, NothingIncludesAFolderAboveIt) {
  const fs::path root = UMBRAX_SOURCE_DIR;
  const std::vector<std::string> layers = {"platform", "astro",   "eclipse", "lang",     "graphics",
                                           "settings", "reports", "tool",    "mainloop", "app"};
  for (std::size_t i = 0; i < layers.size(); ++i) {
    for (const fs::path& s : folderSources(root / layers[i])) {
      for (const std::string& h : projectIncludes(s)) {
        const std::string folder = h.substr(0, h.find('/'));
        const auto at = std::find(layers.begin(), layers.end(), folder);
        if (at == layers.end()) continue;
        const auto layer = static_cast<std::size_t>(at - layers.begin());
        EXPECT_LE(layer, i) << fs::relative(s, root).string() << " includes " << h
                            << ", a layer above it";
      }
    }
  }
}

// The engine, astro/ and eclipse/, is pure computation: of the platform it
// includes only the headers of plain text computation named here (numbers
// as text, code page 437 bytes), never files, the console, the screen or
// SDL. A file table such as DELTA-T.DAT is read on the front ends' side
// (settings/delta_t_file.h) and handed in as values.
TEST(Layering, TheEngineIncludesOnlyThePlatformsPlainComputation) {
  const fs::path root = UMBRAX_SOURCE_DIR;
  const std::set<std::string> plain = {"platform/cp437.h", "platform/numtext.h"};
  for (const char* folder : {"astro", "eclipse"}) {
    for (const fs::path& s : folderSources(root / folder)) {
      for (const std::string& h : projectIncludes(s)) {
        if (h.rfind("platform/", 0) != 0) continue;
        EXPECT_EQ(plain.count(h), 1u) << fs::relative(s, root).string() << " includes " << h;
      }
      std::ifstream in(s);
      std::string line;
      while (std::getline(in, line)) {
        EXPECT_EQ(line.find("#include <SDL"), std::string::npos)
            << fs::relative(s, root).string() << ": " << line;
        EXPECT_EQ(line.find("#include <fstream>"), std::string::npos)
            << fs::relative(s, root).string() << ": " << line;
        EXPECT_EQ(line.find("#include <cstdio>"), std::string::npos)
            << fs::relative(s, root).string() << ": " << line;
        EXPECT_EQ(line.find("#include <iostream>"), std::string::npos)
            << fs::relative(s, root).string() << ": " << line;
      }
    }
  }
}

// The engine knows nothing of keys, text rows or paging: the screen keeps
// them (graphics/program.h) and reaches a running search only through its
// hooks. Comments are left out of the check; code names none of these.
TEST(Layering, TheEngineNamesNoKeyTextRowOrPaging) {
  const fs::path root = UMBRAX_SOURCE_DIR;
  const std::regex screenWords(
      R"(\b(lastKey|textRow|headerDrawn|pagePause|LASTKEY_\w*|KEY_\w+|readKey\w*|keyAvailable|peekKey\w*|flushKeys|[pP]aging|[pP]age\w*)\b)");
  for (const char* folder : {"astro", "eclipse"}) {
    for (const fs::path& s : folderSources(root / folder)) {
      std::ifstream in(s);
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        const std::size_t comment = line.find("//");
        const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
        std::smatch m;
        EXPECT_FALSE(std::regex_search(code, m, screenWords))
            << fs::relative(s, root).string() << ":" << number << " names " << m.str();
      }
    }
  }
}

}  // namespace
