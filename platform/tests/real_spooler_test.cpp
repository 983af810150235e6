// The printer path through the real spooler clients (lp, lpstat). The tests
// that need a running scheduler are driven by scripts/printer-check.sh,
// which starts a private one and says through UMBRAX_SPOOLER_EXPECT what it
// set up ("none": no printer; "file": a default queue writing into
// UMBRAX_SPOOLER_FILE); without it they are skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/sdl_backend.h"
#include "platform/spool.h"
#include "test_support.h"

namespace umbrax {
namespace {

std::string expectation() {
  const char* e = std::getenv("UMBRAX_SPOOLER_EXPECT");
  return e != nullptr ? e : "";
}

// Waits (at most 20 s) until the file's bytes satisfy `done`; returns them.
template <typename Done>
std::string waitForFile(const std::string& path, Done done) {
  std::string bytes;
  for (int i = 0; i < 200; ++i) {
    bytes = testing_support::readBytes(path);
    if (done(bytes)) break;
    usleep(100000);
  }
  return bytes;
}

TEST(RealSpoolerClients, NoSchedulerMeansNotReadyAndNoJob) {
  const char* old = std::getenv("CUPS_SERVER");
  const std::string saved = old != nullptr ? old : "";
  setenv("CUPS_SERVER", "/nonexistent/umbrax-no-scheduler.sock", 1);
  const bool ready = spoolerReady();
  const bool printed = spoolerPrint("x\n", "UMBRAX");
  if (old != nullptr) {
    setenv("CUPS_SERVER", saved.c_str(), 1);
  } else {
    unsetenv("CUPS_SERVER");
  }
  EXPECT_FALSE(ready);
  EXPECT_FALSE(printed);
}

TEST(RealSpooler, WithoutAPrinterTheReadyTestFails) {
  if (expectation() != "none") GTEST_SKIP() << "run by scripts/printer-check.sh";
  EXPECT_EQ(spoolerDefaultDestination(), "");
  EXPECT_FALSE(spoolerReady());
  SdlBackend backend;
  EXPECT_FALSE(backend.printerReady());
}

TEST(RealSpooler, TextAndHardcopyArriveInTheQueueFile) {
  if (expectation() != "file") GTEST_SKIP() << "run by scripts/printer-check.sh";
  const std::string out = std::getenv("UMBRAX_SPOOLER_FILE");
  SdlBackend backend;
  EXPECT_EQ(spoolerDefaultDestination(), "umbraxfile");
  ASSERT_TRUE(backend.printerReady());

  ASSERT_TRUE(backend.printText(utf8ToCp437("Größe 12° ±0.5\r\nEnde\r\n")));
  const std::string text =
      waitForFile(out, [](const std::string& b) { return b.find("Ende") != std::string::npos; });
  EXPECT_EQ(text, "Größe 12° ±0.5\nEnde\n");

  auto surface = std::make_unique<Surface>();
  gfxSetColour(*surface, YELLOW);
  gfxText(*surface, 10, 10, "Hardcopy");
  const std::vector<uint8_t> png = encodeScreenPng(*surface);
  ASSERT_TRUE(backend.printImage(png));
  const std::string image =
      waitForFile(out, [&](const std::string& b) { return b.size() == png.size() && b[1] == 'P'; });
  EXPECT_EQ(image, std::string(png.begin(), png.end()));
}

}  // namespace
}  // namespace umbrax
