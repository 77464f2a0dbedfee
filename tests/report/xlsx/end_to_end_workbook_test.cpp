// --xlsx through the real binary: the workbook stands beside the report
// under the report's name with .xlsx, holds one sheet per section, and
// leaves the report's bytes as they are; a workbook that cannot take its
// name is told, exits with 1, and leaves the report and no temporary file.
#include <gtest/gtest.h>

#include "tests/golden_inputs.h"
#include "tests/test_util.h"

namespace wus::test {
namespace {

const std::string kWusreport = WUSREPORT_BINARY;

// The names in `dir` that end with `suffix`.
std::vector<std::string> Named(const std::filesystem::path& dir, const std::string& suffix) {
  std::vector<std::string> names;
  for (const std::string& name : ListFiles(dir)) {
    if (name.ends_with(suffix)) names.push_back(name);
  }
  return names;
}

std::vector<std::string> WriteGolden(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : GoldenInputs()) {
    dir.Write(name, bytes);
    names.push_back(name);
  }
  return names;
}

TEST(EndToEndWorkbookTest, TheWorkbookStandsBesideTheReport) {
  TempDir plain;
  const std::vector<std::string> inputs = WriteGolden(plain);
  ASSERT_EQ(RunProgram(kWusreport, inputs, plain.path()).exitStatus, 0);
  ASSERT_EQ(Named(plain.path(), ".txt").size(), 1u);
  const std::string report = ReadFileBytes(plain.path() / Named(plain.path(), ".txt")[0]);

  const struct {
    const char* name;
    std::vector<std::string> options;
    std::string reportAt;    // "" for the usual name
    std::string workbookAt;  // "" for the usual name with .xlsx
    bool page;
  } cases[] = {
      {"--xlsx", {"--xlsx"}, "", "", false},
      {"--xlsx and -o", {"--xlsx", "-o", "x.txt"}, "x.txt", "x.xlsx", false},
      {"-o without .txt", {"-o", "plain", "--xlsx"}, "plain", "plain.xlsx", false},
      {"with the page", {"--html", "--xlsx", "-o", "both.txt"}, "both.txt", "both.xlsx", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> args = c.options;
    for (const std::string& input : WriteGolden(dir)) args.push_back(input);
    const RunResult run = RunProgram(kWusreport, args, dir.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    std::string reportName = c.reportAt, workbookName = c.workbookAt;
    if (reportName.empty()) {
      ASSERT_EQ(Named(dir.path(), ".txt").size(), 1u);
      reportName = Named(dir.path(), ".txt")[0];
      workbookName = reportName.substr(0, reportName.size() - 4) + ".xlsx";
    }
    EXPECT_EQ(ReadFileBytes(dir.path() / reportName), report);
    EXPECT_EQ(Named(dir.path(), ".xlsx"), (std::vector<std::string>{workbookName}));
    EXPECT_EQ(Named(dir.path(), ".html").size(), c.page ? 1u : 0u);
    EXPECT_EQ(Named(dir.path(), ".tmp"), (std::vector<std::string>{}));
    // A zip package whose parts are the workbook, eleven sheets and four
    // charts (the names of a zip's parts are stored as they are).
    const std::string workbook = ReadFileBytes(dir.path() / workbookName);
    EXPECT_TRUE(workbook.starts_with("PK\x03\x04"));
    EXPECT_NE(workbook.find("xl/workbook.xml"), std::string::npos);
    EXPECT_NE(workbook.find("xl/worksheets/sheet11.xml"), std::string::npos);
    EXPECT_EQ(workbook.find("xl/worksheets/sheet12.xml"), std::string::npos);
    EXPECT_NE(workbook.find("xl/charts/chart4.xml"), std::string::npos);
    // The workbook is the last file the trace names.
    EXPECT_TRUE(run.out.ends_with(workbookName + "'\n")) << run.out;
  }
}

TEST(EndToEndWorkbookTest, AWorkbookThatCannotTakeItsNameIsTold) {
  TempDir dir;
  std::vector<std::string> args = {"--xlsx", "-o", "r.txt"};
  for (const std::string& input : WriteGolden(dir)) args.push_back(input);
  std::filesystem::create_directory(dir.path() / "r.xlsx");
  dir.Write("r.xlsx/inside", "kept");
  const RunResult run = RunProgram(kWusreport, args, dir.path());
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("wusreport: cannot write workbook 'r.xlsx': "), std::string::npos)
      << run.err;
  EXPECT_FALSE(ReadFileBytes(dir.path() / "r.txt").empty());
  EXPECT_EQ(ReadFileBytes(dir.path() / "r.xlsx" / "inside"), "kept");
  EXPECT_EQ(Named(dir.path(), ".tmp"), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace wus::test
