#include "input/table_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A source over a text, handing out at most `piece` bytes a read so that rows cross reads.
struct TextSource {
  std::string text;
  std::size_t piece = 7;
  std::size_t pos = 0;
  int rewinds = 0;

  TableSource Source() {
    TableSource source;
    source.read = [this](char* buffer, std::size_t n) {
      std::size_t got = text.copy(buffer, std::min(n, piece), pos);
      pos += got;
      return got;
    };
    source.rewind = [this]() {
      pos = 0;
      ++rewinds;
    };
    source.forgetStart = []() {};
    return source;
  }
};

struct ReadTable {
  TableLayout layout;
  std::vector<TableRow> rows;
  std::string error;
};

ReadTable Read(const std::string& text, std::size_t piece = 7) {
  TextSource input{text, piece};
  ReadTable result;
  try {
    TableReader reader(input.Source());
    result.layout = reader.Layout();
    TableRow row;
    while (reader.Next(row)) result.rows.push_back(row);
  } catch (const TableError& e) {
    result.error = e.what();
  }
  return result;
}

// Values 1..count of a row, joined by blanks.
std::string Values(const TableRow& row, int count) {
  std::string text;
  for (int v = 1; v <= count; ++v) text += (v > 1 ? " " : "") + row.record.values[v];
  return text;
}

TEST(RecogniseOxide, TakesCaseBlanksSuffixesAndTotalIron) {
  struct Case {
    const char* header;
    int variable;  // Structure B order
    bool error;
    bool totalIron;
  };
  const Case cases[] = {
      {"SiO2", 1, false, false},         {"sio2", 1, false, false},
      {" SIO2 ", 1, false, false},       {"SiO2_Amp", 1, false, false},
      {"Al2O3 (wt%)", 3, false, false},  {"Fe2O3", 6, false, false},
      {"FeO", 5, false, false},          {"FeOt", 5, false, true},
      {"FeO*", 5, false, true},          {"FeOT_Amp", 5, false, true},
      {"Na 2 O", 10, false, false},      {"F", 13, false, false},
      {"Cl", 12, false, false},          {"Total", 14, false, false},
      {"SiO2_err", 1, true, false},      {"FeO_sd", 5, true, false},
      {"feo_is_total", 0, false, false}, {"H2O", 0, false, false},
      {"NiO", 0, false, false},          {"Sample", 0, false, false},
      {"x_err", 0, false, false},        {"_SiO2", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    bool error = true, totalIron = true;
    EXPECT_EQ(RecogniseOxide(c.header, error, totalIron), c.variable);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(totalIron, c.totalIron);
  }
}

TEST(TableReader, ReadsValuesAsTheirTextsAndMissingOnesAsAbsent) {
  // No Cr2O3, Cl, F or Total column; an empty cell and a "*" are absent too.
  ReadTable t = Read(
      "Sample_ID,SiO2,TiO2,Al2O3,FeO,MnO,MgO,CaO,Na2O,K2O,Notes\n"
      "A-1, 45.20 ,1.5,10,15,,12,11,*,0.5,rim\n"
      "A-2,4.52E1,-0.5,.5,5.,0,1,1,1,1,\n");
  ASSERT_EQ(t.error, "");
  EXPECT_EQ(t.layout.structure, 1);
  EXPECT_EQ(t.layout.ignored, (std::vector<std::string>{"Notes"}));
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].record.name, "A-1");
  EXPECT_EQ(Values(t.rows[0], 13), "45.20 1.5 10 * 15 * 12 11 * 0.5 * * *");
  EXPECT_EQ(Values(t.rows[1], 13), "4.52E1 -0.5 .5 * 5. 0 1 1 1 1 * * *");
  EXPECT_EQ(t.rows[1].line, 3);
  EXPECT_EQ(t.rows[1].position, 2);
}

TEST(TableReader, LineEndsQuotesAndDelimitersReadTheSame) {
  const std::vector<std::string> texts = {
      "Name,SiO2,FeO\n\"SAMPLE 3, RIM\",45,10\nB,46,11\n",
      "Name,SiO2,FeO\r\n\"SAMPLE 3, RIM\",45,10\r\nB,46,11\r\n",
      "Name,SiO2,FeO\r\"SAMPLE 3, RIM\",45,10\rB,46,11",
      "\xEF\xBB\xBFName,SiO2,FeO\n\n\"SAMPLE 3, RIM\" ,45,10\n\nB,46,11\n\n",
      "Name\tSiO2\tFeO\nSAMPLE 3, RIM\t45\t10\nB\t\"46\"\t11\n",
  };
  // A pipe may hand out the header in pieces too small to hold its first delimiter.
  for (const std::string& text : texts) {
    for (std::size_t piece : {1, 7, 4096}) {
      SCOPED_TRACE(text + " in pieces of " + std::to_string(piece));
      ReadTable t = Read(text, piece);
      ASSERT_EQ(t.error, "");
      ASSERT_EQ(t.rows.size(), 2u);
      EXPECT_EQ(t.rows[0].record.name, "SAMPLE 3, RIM");
      EXPECT_EQ(Values(t.rows[0], 5), "45 * * * 10");
      EXPECT_EQ(t.rows[1].record.name, "B");
      EXPECT_EQ(Values(t.rows[1], 5), "46 * * * 11");
    }
  }
  ReadTable quoted = Read("Name,SiO2\n\"say \"\"hi\"\"\nthere\",45\nB,1\n");
  ASSERT_EQ(quoted.error, "");
  EXPECT_EQ(quoted.rows[0].record.name, "say \"hi\"\nthere");
  EXPECT_EQ(quoted.rows[1].line, 4);  // the quoted line end counts
}

TEST(TableReader, RowsWithoutANameColumnAreNamedByNumber) {
  ReadTable t = Read("SiO2,FeO\n45,10\n46,11\n");
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].record.name, "1");
  EXPECT_EQ(t.rows[1].record.name, "2");
}

TEST(TableReader, AFilledFe2O3ColumnMakesStructureB) {
  ReadTable b = Read("SiO2,FeO,Fe2O3\n45,10,\n46,11,2.5\n");
  ASSERT_EQ(b.error, "");
  EXPECT_EQ(b.layout.structure, 2);
  EXPECT_EQ(Values(b.rows[0], 14), "45 * * * 10 * * * * * * * * *");
  EXPECT_EQ(Values(b.rows[1], 14), "46 * * * 11 2.5 * * * * * * * *");
  // Empty or "*" throughout: all iron is the FeO, as in Structure A.
  ReadTable a = Read("SiO2,FeO,Fe2O3,MnO\n45,10,,0.2\n46,11,*,0.3\n");
  ASSERT_EQ(a.error, "");
  EXPECT_EQ(a.layout.structure, 1);
  EXPECT_EQ(Values(a.rows[1], 13), "46 * * * 11 0.3 * * * * * * *");
  EXPECT_TRUE(a.layout.ignored.empty());
}

TEST(TableReader, BadTablesNameTheLineColumnAndCell) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "no header row"},
      {"Sample,Mineral\nA,Hbl\n", "line 1: no column names an oxide"},
      {"Sample,SiO2\nA,45\nB,4,5\n", "line 3: 3 cells where the header has 2"},
      {"Sample,SiO2,FeO\nA,45,10\n\nB,n.d.,10\n", "line 4, SiO2: \"n.d.\" is not a number"},
      {"Sample,SiO2_Amp\nA,\"45,2\"\n", "line 2, SiO2_Amp: \"45,2\" is not a number"},
      {"Sample,SiO2\nA,<0.01\n", "line 2, SiO2: \"<0.01\" is not a number"},
      {"Sample,SiO2\nA,1e\n", "line 2, SiO2: \"1e\" is not a number"},
      {"Sample,SiO2\n\"A,45\n", "line 2: a quote that is not closed"},
      {"SiO2,FeO,FeOt\n1,2,3\n", "columns \"FeO\" and \"FeOt\" name the same oxide"},
      {"SiO2,FeOt,Fe2O3\n45,10,2\n",
       "\"FeOt\" is total iron, which a table with Fe2O3 values cannot use: name the ferrous "
       "iron FeO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Read(c.text).error, c.error);
  }
  EXPECT_EQ(Read("SiO2\n\"" + std::string(2 << 20, 'x') + "\"\n").error,
            "line 2: a row of more than 1 MB (a quote that is not closed?)");
}

TEST(TableReader, LooksAheadOnlyForAnFe2O3Column) {
  TextSource without{"SiO2,FeO\n45,10\n"};
  TableReader plain(without.Source());
  EXPECT_EQ(without.rewinds, 0);
  TextSource with{"SiO2,Fe2O3\n45,\n46,\n47,1\n"};
  TableReader ahead(with.Source());
  EXPECT_EQ(with.rewinds, 1);
  TableRow row;
  ASSERT_TRUE(ahead.Next(row));
  EXPECT_EQ(row.line, 2);
  EXPECT_EQ(row.record.values[1], "45");
}

TEST(TableReader, UncertaintyColumnsAreKeptForLaterReaders) {
  ReadTable t = Read("Sample,SiO2,SiO2_err,FeO_sd,FeO\nA,45,0.3,0.1,10\n");
  ASSERT_EQ(t.error, "");
  EXPECT_EQ(t.layout.errorColumn[1], 2);
  EXPECT_EQ(t.layout.errorColumn[5], 3);
  EXPECT_TRUE(t.layout.ignored.empty());
  EXPECT_EQ(t.rows[0].cells[2], "0.3");
}

}  // namespace
