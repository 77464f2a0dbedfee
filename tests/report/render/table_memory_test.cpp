// Writing the report and its page holds no table whole: while both are
// written for an aggregate whose tables are players x weapons or weapons x
// bones, the heap grows by less than a fixed bound, and that bound holds
// when the input doubles and the outputs grow fourfold. The heap is counted
// by the test program's operator new, never timed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "report/html/html_page.h"
#include "report/text/sections.h"
#include "tests/heap_usage.h"
#include "tests/hit_aggregate.h"
#include "tests/report/table_test_util.h"
#include "text/format.h"

namespace wus::test {
namespace {

// Counts the bytes written and keeps none.
class CountingSink final : public ByteSink {
 public:
  void Write(std::string_view bytes) override { count += bytes.size(); }
  std::size_t count = 0;
};

// `size` players, one of them with `size` weapon keys: four weapon tables
// of size x size cells.
void PlayersByWeapons(std::size_t size, StatsAggregate& aggregate) {
  for (std::size_t w = 0; w < size; ++w) {
    WeaponStats& weapon = AddWeapon(aggregate, "big", StringPrintf("wpn_%zu", w), "W");
    weapon.m_dwNumKills = static_cast<std::uint32_t>(w);
    weapon.m_dwNumHits = 3;
  }
  for (std::size_t p = 1; p < size; ++p) aggregate.FindOrAddPlayer(StringPrintf("p%zu", p));
}

// One weapon with `size` distinct bones, `size` more weapons: two bone
// tables of size x size cells.
void WeaponsByBones(std::size_t size, StatsAggregate& aggregate) {
  TestWeapon bones{"p", "wpn_bones", "Bones", {}};
  for (std::size_t b = 0; b < size; ++b) bones.hits.push_back(BoneHit(StringPrintf("b%zu", b)));
  std::vector<TestWeapon> weapons{bones};
  for (std::size_t w = 0; w < size; ++w) {
    weapons.push_back(TestWeapon{"p", StringPrintf("wpn_%zu", w), "W", {BoneHit("b0", true)}});
  }
  AddWeapons(aggregate, weapons);
}

struct Written {
  std::size_t bytes;       // of both outputs
  std::size_t heapGrowth;  // the most the heap grew by while they were written
};

Written WriteBoth(const StatsAggregate& aggregate) {
  ReportSettings settings;
  settings.threads = 2;
  settings.waitingBytes = std::size_t{1} << 20;
  CountingSink text, page;
  ResetHeapPeak();
  {
    const WeaponRowIndex rows(aggregate, 2);
    TextOutput textOutput(text);
    HtmlPageOutput pageOutput(page, settings);
    pageOutput.Start();
    TableOutput* outputs[] = {&textOutput, &pageOutput};
    RenderTables(TableInput{aggregate, rows, settings}, AllTables(), outputs);
    pageOutput.Finish();
  }
  return {text.count + page.count, HeapPeakGrowth().value_or(0)};
}

TEST(TableMemoryTest, WritingHoldsNoTableWhole) {
  if (!HeapPeakGrowth()) GTEST_SKIP() << "no heap counter on this platform";
  constexpr std::size_t kBound = std::size_t{6} << 20;
  const struct {
    const char* name;
    std::function<void(std::size_t, StatsAggregate&)> build;
    std::size_t size;
  } cases[] = {
      {"players x weapons", PlayersByWeapons, 700},
      {"weapons x bones", WeaponsByBones, 1400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t previous = 0;
    for (std::size_t size : {c.size, 2 * c.size}) {
      StatsAggregate aggregate;
      c.build(size, aggregate);
      const Written written = WriteBoth(aggregate);
      SCOPED_TRACE(StringPrintf("size %zu: %zu bytes written, heap grew by %zu", size,
                                written.bytes, written.heapGrowth));
      EXPECT_LT(written.heapGrowth, kBound);
      if (previous != 0) {
        EXPECT_GT(written.bytes, 3 * previous);
      }
      previous = written.bytes;
    }
    EXPECT_GT(previous, 4 * kBound) << "the outputs must dwarf the bound";
  }
}

}  // namespace
}  // namespace wus::test
