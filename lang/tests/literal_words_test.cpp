// Every text a person reads comes from the catalogue (lang/messages.def):
// outside lang/, no string literal with a letter in it reaches a drawing or
// writing call, and no literal that reads as words (a word beside a blank
// or a stop) stands anywhere in the sources of the program and the tools,
// unless the list below lets it through with its reason.
//
// The check reads the sources as text: comments and #include lines are left
// out; a statement (up to ";", "{" or "}") that calls a drawing or writing
// routine holds a sink; escapes ("\n") and printf conversions ("%s") are no
// letters. A literal kept in a named constant and drawn later is caught
// only when it reads as words; that is what the second rule is for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of the program and the tools (lang/ holds the catalogue).
const std::vector<std::string> FOLDERS = {"platform", "astro", "eclipse",  "graphics", "settings",
                                          "reports",  "tool",  "mainloop", "app"};
// Generated tables: glyphs and coastlines, no text.
const std::set<std::string> GENERATED = {"platform/font_data.cpp", "graphics/coastline_data.cpp"};

// The drawing and writing routines: the screen, the console, the program's
// files, standard output and error, the calendar lines.
const std::regex SINK(
    R"(\b(gfxText|text|textAt|consoleWrite|consoleWriteLine|consoleMessage|fileWrite|fileWriteLine|WRITE_REPORT_LINE|WRITE_ECLIPSE_BLOCK|OPEN_PANEL_DIALOG|ASK_PAGING|printf|fprintf|fputs|puts|contentLine)\s*\()");

struct Allowed {
  std::string file;     // relative to the source tree
  std::string literal;  // as written between the quotes
};

// What may stay outside the catalogue, and why.
const std::vector<Allowed> ALLOWED = {
    // File names the program reads and writes (the same in every language).
    {"settings/place_files.cpp", "ORT.DAT"},
    {"settings/place_files.cpp", "LAND.DAT"},
    {"settings/settings_file.cpp", "UMBRAX.INI"},
    {"settings/settings_file.cpp", "UMBRAX.INI.BAK"},
    // The header lines of the place files: part of the files' format, which
    // the program shares between its languages (readers skip them).
    {"settings/place_files.cpp", "├────── ORT ───────┤    ö.L.     n.B.   ZZ-UT"},
    {"settings/place_files.cpp", "├────── LAND ──────┤  ö.L.von  ö.L.bis n.B.von n.B.bis ZZ-UT"},
    // The compiler's message when a source literal holds a character the
    // code page lacks (for the programmer, at build time).
    {"platform/cp437.h", "this text holds a character that code page 437 cannot show"},
    // Words of the key-script language (umbrax-shot's input).
    {"platform/keyscript.cpp", "shot:"},
    {"platform/keyscript.cpp", "click:"},
    // The print spooler: the job's name, and lpstat's answers that are read.
    {"platform/sdl_backend.cpp", "UMBRAX Hardcopy"},
    {"platform/spool.cpp", "system default destination:"},
    {"platform/spool.cpp", " accepting requests"},
    // The engine's date text marks its time scale; the reports put the
    // language's mark in place of ZZ.
    {"eclipse/datetime.cpp", " ZZ"},
    {"eclipse/datetime.cpp", " UT"},
    // The program's name, version, year and makers: names, not words.
    {"reports/outputs.cpp", "(C) UMBRAX 12/24"},
    {"reports/outputs.cpp", "  UMBRAX-Team  "},
    {"mainloop/run.cpp", "Ver.8.0-EU"},
    {"mainloop/run.cpp", "(C)"},
    {"mainloop/run.cpp", "UMBRAX-Team"},
    {"mainloop/screens.cpp",
     " ║        (C) 2024        │       UMBRAX-Team        │   umbrax@example.org   ║"},
    {"mainloop/screens.cpp", "│  Ver. 8.0-EU  ║"},
    // The tools: the names they sign their messages with, option names
    // (the same in every language) and the time scale.
    {"app/umbrax_list.cpp", "umbrax-list: %s\\n"},
    {"app/umbrax_main.cpp", "umbrax: %s\\n%s\\n"},
    {"app/umbrax_main.cpp", "umbrax: %s\\n"},
    {"app/umbrax_path.cpp", "umbrax-path: %s\\n"},
    {"app/umbrax_shot.cpp", "umbrax-shot: %s\\n"},
    {"app/umbrax_list.cpp", "--kind solar"},
    {"app/umbrax_list.cpp", "--phase annular-total"},
    {"app/umbrax_list.cpp", "--visibility global"},
    // The arguments' names in the usage (the command line's syntax).
    {"app/umbrax_list.cpp", "FROM, TO"},
    {"tool/list_ics.cpp", " UT"},
    // Data formats for other programs: CSV column names, iCalendar
    // properties, KML and XML markup.
    {"tool/list_csv.cpp", "kind,type,date,time_ut,jd_ut,delta_t_s,"},
    {"tool/list_csv.cpp", "azimuth_deg,altitude_deg"},
    {"tool/list_csv.cpp", "longitude_east_deg,latitude_deg"},
    {"tool/list_csv.cpp", ",magnitude_pct,path_width_km,duration_s,phase_code"},
    {"tool/path_csv.cpp",
     "time_ut,longitude_east_deg,latitude_deg,type,area_pct,path_width_km,duration_s"},
    {"tool/path_csv.cpp", ",north_limit_lat,north_limit_lon,south_limit_lat,south_limit_lon,"},
    {"tool/list_ics.cpp", "BEGIN:VCALENDAR"},
    {"tool/list_ics.cpp", "VERSION:2.0"},
    {"tool/list_ics.cpp", "PRODID:-//UMBRAX//umbrax-list//EN"},
    {"tool/list_ics.cpp", "CALSCALE:GREGORIAN"},
    {"tool/list_ics.cpp", "BEGIN:VEVENT"},
    {"tool/list_ics.cpp", "UID:"},
    {"tool/list_ics.cpp", "DTSTAMP:"},
    {"tool/list_ics.cpp", "DTSTART:"},
    {"tool/list_ics.cpp", "DTEND:"},
    {"tool/list_ics.cpp", "SUMMARY:"},
    {"tool/list_ics.cpp", "DESCRIPTION:"},
    {"tool/list_ics.cpp", "LOCATION:"},
    {"tool/list_ics.cpp", "GEO:"},
    {"tool/list_ics.cpp", "TRANSP:TRANSPARENT"},
    {"tool/list_ics.cpp", "END:VEVENT"},
    {"tool/list_ics.cpp", "END:VCALENDAR"},
    {"tool/path_kml.cpp", "<?xml version=\\\"1.0\\\" encoding=\\\"UTF-8\\\"?>\\n"},
    {"tool/path_kml.cpp", "<kml xmlns=\\\"http://www.opengis.net/kml/2.2\\\">\\n<Document>\\n"},
    {"tool/path_kml.cpp", "<Style id=\\\""},
    {"tool/path_kml.cpp",
     "<Style id=\\\"greatest\\\"><IconStyle><color>ffff55ff</color></IconStyle></Style>\\n"},
    {"tool/path_kml.cpp", "<Data name=\\\""},
};

struct Literal {
  std::string file;
  int line;
  std::string text;  // as written between the quotes
  bool inSink;
};

// The source with comments and #include lines made blank (line breaks
// kept), literals left as they are.
std::string codeOf(const std::string& source) {
  std::string out = source;
  std::size_t i = 0;
  const std::size_t n = out.size();
  while (i < n) {
    const char c = out[i];
    if (c == '"' || c == '\'') {
      std::size_t j = i + 1;
      while (j < n && out[j] != c && out[j] != '\n') j += out[j] == '\\' ? 2 : 1;
      i = j + 1;
    } else if (out.compare(i, 2, "//") == 0) {
      while (i < n && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      const std::size_t end =
          std::min(n, out.find("*/", i + 2) == std::string::npos ? n : out.find("*/", i + 2) + 2);
      for (; i < end; ++i)
        if (out[i] != '\n') out[i] = ' ';
    } else if (c == '#' && out.compare(i, 8, "#include") == 0) {
      while (i < n && out[i] != '\n') out[i++] = ' ';
    } else {
      ++i;
    }
  }
  return out;
}

// The string literals of a file, with whether their statement calls a sink.
std::vector<Literal> literalsOf(const fs::path& path, const std::string& name) {
  std::ifstream in(path);
  const std::string code =
      codeOf(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  std::vector<Literal> found;
  std::size_t start = 0;
  int line = 1;
  std::vector<Literal> statement;
  std::string statementCode;
  auto endStatement = [&] {
    const bool sink = std::regex_search(statementCode, SINK);
    for (Literal& l : statement) {
      l.inSink = sink;
      found.push_back(l);
    }
    statement.clear();
    statementCode.clear();
  };
  for (std::size_t i = start; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\n') ++line;
    if (c == '\'') {
      std::size_t j = i + 1;
      while (j < code.size() && code[j] != '\'' && code[j] != '\n') j += code[j] == '\\' ? 2 : 1;
      statementCode += code.substr(i, j + 1 - i);
      i = j;
      continue;
    }
    if (c == '"') {
      std::size_t j = i + 1;
      while (j < code.size() && code[j] != '"' && code[j] != '\n') j += code[j] == '\\' ? 2 : 1;
      statement.push_back({name, line, code.substr(i + 1, j - i - 1), false});
      statementCode += "\"\"";
      i = j;
      continue;
    }
    if (c == ';' || c == '{' || c == '}') {
      endStatement();
      continue;
    }
    statementCode += c;
  }
  endStatement();
  return found;
}

// The literal with its escapes and printf conversions made "|" (neither a
// letter, a blank nor a stop): what is left is text.
std::string textOf(const std::string& literal) {
  static const std::regex escapes(R"(\\(x[0-9a-fA-F]+|[0-7]{1,3}|.))");
  static const std::regex conversions(R"(%[-+ #0-9.]*[a-zA-Z])");
  return std::regex_replace(std::regex_replace(literal, escapes, "|"), conversions, "|");
}

// A letter: ASCII, or a Latin letter in UTF-8 (ä, ö, ü, ß and their kin).
const std::string LETTER = "(?:[A-Za-z]|\xC3[\x80-\xBF])";
const std::regex ANY_LETTER(LETTER);
// Words: a word of two letters or more beside a blank or a stop.
const std::regex WORDS(LETTER + "{2,}[ ,.:!?]|[ ,(]" + LETTER + "{2,}");

bool listed(const std::vector<Allowed>& list, const Literal& l) {
  for (const Allowed& a : list)
    if (a.file == l.file && a.literal == l.text) return true;
  return false;
}

std::vector<Literal> allLiterals() {
  const fs::path root = UMBRAX_SOURCE_DIR;
  std::vector<Literal> all;
  for (const std::string& folder : FOLDERS) {
    for (const fs::directory_entry& e : fs::directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string name = folder + "/" + e.path().filename().string();
      if (GENERATED.count(name) != 0) continue;
      for (Literal& l : literalsOf(e.path(), name)) all.push_back(std::move(l));
    }
  }
  return all;
}

TEST(LiteralWords, NoTextForPeopleOutsideTheCatalogue) {
  const std::vector<Literal> all = allLiterals();
  ASSERT_GT(all.size(), 500u) << "the sources were not found";
  for (const Literal& l : all) {
    const std::string text = textOf(l.text);
    const bool reachesSink = l.inSink && std::regex_search(text, ANY_LETTER);
    const bool readsAsWords = std::regex_search(text, WORDS);
    if (!reachesSink && !readsAsWords) continue;
    if (listed(ALLOWED, l)) continue;
    ADD_FAILURE() << l.file << ":" << l.line << ": \"" << l.text << "\" "
                  << (reachesSink ? "is drawn or written" : "reads as words")
                  << ": take it from lang/messages.def (or allow it in this test with its reason)";
  }
}

// Every entry of the list still names a literal: a text that has gone into
// the catalogue leaves the list too.
TEST(LiteralWords, EveryAllowedLiteralIsStillThere) {
  const std::vector<Literal> all = allLiterals();
  for (const Allowed& a : ALLOWED) {
    bool found = false;
    for (const Literal& l : all) found = found || (l.file == a.file && l.text == a.literal);
    EXPECT_TRUE(found) << a.file << ": \"" << a.literal << "\" is allowed but no longer there";
  }
}

// The check itself: the faults it is there for are caught, and what is not
// text for people passes.
TEST(LiteralWords, TheCheckCatchesWordsAndLetsCodeThrough) {
  const fs::path dir = fs::temp_directory_path() / "umbrax-literal-words";
  fs::create_directories(dir);
  const fs::path file = dir / "sample.cpp";
  {
    std::ofstream out(file);
    out << "#include \"lang/lang.h\"  // \"a comment\"\n"
           "void f(Surface& s) {\n"
           "  gfxText(s, 228, 340, \"G E S A M T E   E R D E\");\n"
           "  WRITE_REPORT_LINE(prog,\n"
           "                    \" *** A B B R U C H *** \");\n"
           "  std::string t = \" solar\";\n"
           "  gfxText(s, 0, 0, \"12:00\");\n"
           "  std::fprintf(stderr, \"%s\\n\", x);\n"
           "  if (key == \"Enter\") return;\n"
           "  /* gfxText(s, 0, 0, \"Kommentar\"); */\n"
           "}\n";
  }
  std::vector<std::string> caught;
  for (const Literal& l : literalsOf(file, "sample.cpp")) {
    const std::string text = textOf(l.text);
    if ((l.inSink && std::regex_search(text, ANY_LETTER)) || std::regex_search(text, WORDS))
      caught.push_back(l.text);
  }
  fs::remove_all(dir);
  EXPECT_EQ(caught, (std::vector<std::string>{"G E S A M T E   E R D E", " *** A B B R U C H *** ",
                                              " solar"}));
}

}  // namespace
