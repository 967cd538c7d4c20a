/*
 * Checks that an open case survives the trip to its scrambled file and back, and that unusable
 * files and failed saves leave both the case and the disk as they were. The state under test is
 * global: the case fields, fChanged and fClientDataPath, and the yearly returns in the registered
 * record, normally the main window's. A typical test sets those globals, calls ClientDataWrite,
 * and then either inspects the unscrambled text or disturbs the globals, calls ClientDataRead and
 * compares snapshots. Tests of the reader alone put hand-written text in the file first. The text
 * helpers return assertion results, so that a failure names the lines that differ instead of
 * printing whole documents.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CaseFields.h"
#include "app/CaseFile.h"
#include "app/CaseReturns.h"
#include "app/GlobalModule.h"
#include "foundation/GlobalsVy.h"
#include "foundation/Scramblers.h"
#include "mainwindow/TolvWindow.h"
#include "model/TolvModel.h"
#include "platform/AtomicFile.h"
#include "tests/app/CaseFixture.h"
#include "tests/fakes/FakeUIServices.h"
#include "tests/files/TempFolder.h"

namespace {

using namespace GlobalModule;

// A case document's lines (ended by "\r"), each with the key it belongs to:
// the element it opens, closes or holds, or for a line of text inside an
// element (CDATA) that element.
struct KeyedLine {
  std::string key;
  std::string text;
};

// Keeps a stack of the elements still open, so that a line without a tag of its own gets the key
// of the innermost one. In "<Nickname>", "<![CDATA[Bo]]>", "</Nickname>" on three lines, all three
// get the key Nickname.
std::vector<KeyedLine> KeyedLines(const std::string& document) {
  std::vector<KeyedLine> lines;
  std::vector<std::string> open;
  std::istringstream in(document);
  for (std::string text; std::getline(in, text, '\r');) {
    const std::size_t tag = text.find('<');
    // A line that starts its markup with "<!" is CDATA, hence content of the open element and not
    // an element itself.
    const bool element = tag != std::string::npos && text.compare(tag, 2, "<!") != 0;
    std::string key = open.empty() ? "" : open.back();
    if (element) {
      const bool closing = text[tag + 1] == '/';
      const std::size_t start = tag + (closing ? 2 : 1);
      // Where none of the delimiters follows, find_first_of gives npos and the count is larger
      // than what is left, so substr takes the rest of the line.
      key = text.substr(start, text.find_first_of(" />", start) - start);
      if (closing && !open.empty()) open.pop_back();
      // Only an element left open at the end of its line goes on the stack.
      // "<Client1Age>69</Client1Age>" and "<Return Value=\"5\"/>" are complete on one line;
      // pushing them would give every later line the wrong key.
      if (!closing && text.find("</", start) == std::string::npos && text.find("/>", start) == std::string::npos)
        open.push_back(key);
    }
    lines.push_back({key.empty() ? "(outside the document)" : key, text});
  }
  return lines;
}

// A case document's text as a message shows it: its line ends as "\r" and
// its tabs as "\t", on one line.
std::string Shown(const std::string& text) {
  std::string shown = "\"";
  for (const char c : text) shown += c == '\r' ? "\\r" : c == '\t' ? "\\t" : std::string(1, c);
  return shown + "\"";
}

// Whether the case document holds the lines, in this order; where it does
// not, what it holds instead from the first element they name.
::testing::AssertionResult HoldsLines(const std::string& document, const std::string& lines) {
  // The lines must contain a "<": the failure message below is built from the first tag in them.
  if (document.find(lines) != std::string::npos) return ::testing::AssertionSuccess();
  const std::size_t tag = lines.find('<');
  // The search starts two characters in, past "<" and a possible "/", so that a closing tag keeps
  // its name: "\r</Advisor>\r" gives "</Advisor" and "\r\t<FirstName2/>\r" gives "<FirstName2".
  const std::string element = lines.substr(tag, lines.find_first_of(">/", tag + 2) - tag);
  const std::size_t at = document.find(element);
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "the case file does not hold " << Shown(lines) << ": ";
  if (at == std::string::npos) {
    failure << "it holds no " << element << "> at all";
  } else {
    const std::size_t from = document.rfind('\r', at);
    // Shows from the line end before the element to 20 characters beyond the length expected. For
    // "\r\t<FirstName2/>\r", 16 characters with the tag 2 after the line end, that is 16 + 2 + 20
    // = 38 characters.
    failure << "from " << element << "> it holds " << Shown(document.substr(from, lines.size() + at - from + 20));
  }
  return failure << ". The writer (CaseFileBytes, app/CaseFile.cpp) writes a line a row of app/CaseFields.cpp, "
                 << "in the rows' order, its value as its kind keeps it: a row added between two rows whose lines "
                 << "this test expects side by side belongs elsewhere in its section (after its last row where "
                 << "nothing asks for another place)";
}

// Two case documents compared line by line: where they differ, the keys that
// differ, a line each ("Client1Age: <Client1Age>69</Client1Age>, expected
// <Client1Age>70</Client1Age>"), rather than both documents whole.
::testing::AssertionResult SameCaseDocument(const std::string& actual, const std::string& expected) {
  // Equal documents return here, before the table below, whose size is the product of the two line
  // counts, has to be built.
  if (actual == expected) return ::testing::AssertionSuccess();
  const std::vector<KeyedLine> a = KeyedLines(actual), e = KeyedLines(expected);
  // common[i][j]: how many lines the documents have in common, in order, from line i of
  // the actual one and line j of the expected one on.
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(e.size() + 1, 0));
  // Filled from the last lines backwards, because each cell needs the cells one line further on in
  // either document. The extra row and column of zeros stand for a document that has run out.
  for (std::size_t i = a.size(); i-- > 0;)
    for (std::size_t j = e.size(); j-- > 0;)
      common[i][j] = a[i].text == e[j].text ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  std::ostringstream differences;
  int shown = 0;
  const auto say = [&](const std::string& line) {
    // Counts every difference but keeps the text of the first 20, so that the total for the
    // closing "and N more" stays right.
    if (++shown <= 20) differences << "\n  " << line;
  };
  std::size_t i = 0, j = 0;
  // Walks both documents at once and steps past equal lines. Two different lines with the same key
  // are reported as one changed value, but only where pairing them gives up no line the documents
  // still have in common. Otherwise the side whose skipping keeps more common lines is advanced,
  // as a missing or an unexpected line; on a tie the missing one is reported first.
  while (i < a.size() || j < e.size()) {
    if (i < a.size() && j < e.size() && a[i].text == e[j].text) {
      ++i, ++j;
    } else if (i < a.size() && j < e.size() && a[i].key == e[j].key && common[i + 1][j + 1] == common[i][j]) {
      say(a[i].key + ": " + a[i].text + ", expected " + e[j].text);
      ++i, ++j;
    } else if (j < e.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
      say(e[j].key + ": missing, expected " + e[j].text + " (line " + std::to_string(j + 1) + ")");
      ++j;
    } else {
      say(a[i].key + ": " + a[i].text + ", not expected (line " + std::to_string(i + 1) + ")");
      ++i;
    }
  }
  if (shown > 20) differences << "\n  and " << shown - 20 << " more";
  return ::testing::AssertionFailure() << "the case documents differ in" << differences.str();
}

// Gives each test a cleared case and a folder of its own, with fClientDataPath naming a file that
// does not exist until the test writes it. The case lives in globals, so it is cleared on both
// sides of a test to keep values from reaching the next one.
class CaseFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCase();
    fClientDataFolder = fFolder.Root().string();
    fClientDataPath = fFolder / "Smith.tolv";
  }
  void TearDown() override {
    // A fault stays set until it is replaced, so one left by a test that ended early would break
    // the saves of later tests.
    SetAtomicWriteFaults({});
    ClearCase();
  }

  // The document text of the case file, unscrambled.
  std::string FileText() const {
    // DecryptStr works in place, so it is given the local copy of the file's bytes.
    std::string text = Slurp(fClientDataPath);
    ViewConst::DecryptStr(text);
    return text;
  }
  // The counterpart of FileText: puts text of the test's own making in the case file without going
  // through ClientDataWrite, so that the reader can be given documents the writer would not
  // produce.
  void PutCaseText(const std::string& text) const { PutFile(fClientDataPath, ViewConst::Encrypt(text)); }

  TempFolder fFolder;
  ScopedFakeUI fUI;
};

TEST_F(CaseFile, EveryFieldAndReturnSurvivesWriteAndRead) {
  SetEveryCaseFieldDistinct();
  fChanged = true;
  const CaseSnapshot written = CaseSnapshot::Take();

  ASSERT_TRUE(ClientDataWrite());
  EXPECT_FALSE(fChanged);
  // The comparison is exact: the owner may read and write, and group and others have no access.
  EXPECT_EQ(std::filesystem::status(fClientDataPath).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Kept aside so that the read opens the file just written, whatever the two calls below do to
  // the path.
  const std::string path = fClientDataPath;
  ClearCase();
  ChangeEveryCaseField();  // so that a field the reader leaves alone shows
  fClientDataPath = path;
  ASSERT_TRUE(ClientDataRead());
  EXPECT_TRUE(SameCase(CaseSnapshot::Take(), written));
  EXPECT_FALSE(fChanged);
}

TEST_F(CaseFile, FileIsTheScrambledDocumentText) {
  SetEveryCaseFieldDistinct();
  // The values below cover the forms a value can take in the file: nothing in it gives a
  // self-closed tag, "&" calls for CDATA while plain text goes in bare, and numbers are written
  // without needless decimals. A duration of 2 limits the section of returns to two rows.
  fFirstName2 = "";
  fAdvisorDisclosure = "One line";
  fAdvisorBusinessName = "A & B";
  fAdvisorStreetAddress = "1 Main St";
  fClient1Age = 67;
  fShowHover = true;
  fDuration = 2;
  TheTolvWindow().fReturnValues[1] = -7;
  TheTolvWindow().fReturnValues[2] = 12.5;
  TheTolvWindow().fAverageReturn = 0.05;
  ASSERT_TRUE(ClientDataWrite());

  const std::string text = FileText();
  // rfind with position 0 can match only at the start, so this checks what the document begins
  // with.
  EXPECT_EQ(text.rfind("\r<TolvData>\r\r<Advisor>\r\t<AdvisorName>", 0), 0u);
  EXPECT_TRUE(
      HoldsLines(text, "\r\t<BusinessName><![CDATA[A & B]]></BusinessName>\r\t<StreetAddress>1 Main St</StreetAddress>\r"));
  EXPECT_TRUE(HoldsLines(text, "\r\t<AverageReturn>0.05</AverageReturn>\r\t<ShowHover>true</ShowHover>\r"));
  EXPECT_TRUE(HoldsLines(text, "\r</Advisor>\r\r<Client>\r"));
  EXPECT_TRUE(HoldsLines(text, "\r\t<FirstName2/>\r"));
  EXPECT_TRUE(HoldsLines(text, "\r\t<Client1Age>67</Client1Age>\r"));
  EXPECT_TRUE(HoldsLines(text, "\r\t<Duration>2</Duration>\r"));
  EXPECT_TRUE(HoldsLines(text, "\r\t<LivingBenefitCompound>false</LivingBenefitCompound>\r"));
  const std::string tail =
      "</Client>\r\r<ReturnValues Count=\"2\">\r\t<Return Value=\"-7\"/>\r\t<Return Value=\"12.5\"/>\r"
      "</ReturnValues>\r</TolvData>\r";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(text.find('\n'), std::string::npos);

  // Every byte at an odd offset is stored one higher.
  const std::string bytes = Slurp(fClientDataPath);
  // The lengths must agree before single bytes are compared. The text begins "\r<T": offset 0
  // stays "\r", offset 1 turns "<" into "=", and offset 2 stays "T".
  ASSERT_EQ(bytes.size(), text.size());
  EXPECT_EQ(bytes[0], '\r');
  EXPECT_EQ(bytes[1], '<' + 1);
  EXPECT_EQ(bytes[2], 'T');
}

// The case file reaches the returns only through the registered record: while
// another record is registered the main window's values are neither written
// nor overwritten; an unregistered record falls back to the module's own.
TEST_F(CaseFile, ReturnsGoThroughTheRegisteredRecord) {
  // Registers the main window's record again from a destructor, so that it also happens when a
  // failed ASSERT leaves the test early. Later tests read and write their returns through that
  // record.
  struct RestoreWindowRecord {
    ~RestoreWindowRecord() { SetCaseReturns(&TheTolvWindow()); }
  } restore;
  fDuration = 2;
  TheTolvWindow().fReturnValues[1] = 99;
  TCaseReturns other;
  other.fReturnValues[1] = 4.5;
  other.fAverageReturn = 0.02;
  SetCaseReturns(&other);
  ASSERT_TRUE(ClientDataWrite());
  EXPECT_NE(FileText().find("<Return Value=\"4.5\"/>"), std::string::npos);

  // With nothing registered, CaseReturns gives a third record, neither the one dropped nor the
  // window's. The read below has to put 4.5 there and leave the window's 99 alone.
  SetCaseReturns(nullptr);
  EXPECT_NE(&CaseReturns(), &other);
  EXPECT_NE(&CaseReturns(), &TheTolvWindow());
  ASSERT_TRUE(ClientDataRead());
  EXPECT_EQ(CaseReturns().fReturnValues[1], 4.5);
  EXPECT_EQ(TheTolvWindow().fReturnValues[1], 99);

  {
    // Constructing a window registers its own record. When it is destroyed the main window does
    // not become the registered one again by itself, which the check after this block shows.
    TolvWindow window;
    EXPECT_EQ(&CaseReturns(), &window);
  }
  EXPECT_NE(&CaseReturns(), &TheTolvWindow());
}

TEST_F(CaseFile, NoYearsGiveAReturnSectionOfOneLine) {
  SetNewCaseValues();
  fDuration = 0;
  ASSERT_TRUE(ClientDataWrite());
  // With no years the section is one self-closed tag and also loses the blank line before it:
  // "</Client>\r<ReturnValues", where a section with rows has "</Client>\r\r<ReturnValues".
  const std::string tail = "</Client>\r<ReturnValues Count=\"0\"/>\r</TolvData>\r";
  const std::string text = FileText();
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(CaseFile, NewCaseCopiesTheDefaultAdvisorAndKeepsHoverAndReturns) {
  fDefaultAdvisorName = "Ann Advisor";
  fDefaultAdvisorBusinessName = "Ann & Co";
  fDefaultAdvisorDisclosure = "Line 1|Line 2";
  fShowHover = true;
  // Fills more years than a new case writes. The new case lasts 40 years, so the last row in the
  // file must be year 40, with 40 - 10 = 30.
  for (int year = 1; year <= 51; ++year) TheTolvWindow().fReturnValues[year] = year - 10;
  TheTolvWindow().fAverageReturn = 0.031;
  fChanged = true;

  ASSERT_TRUE(InitDataFile());
  EXPECT_FALSE(fChanged);
  EXPECT_EQ(fAdvisorName, "Ann Advisor");
  EXPECT_EQ(fAdvisorBusinessName, "Ann & Co");
  EXPECT_EQ(fAdvisorDisclosure, "Line 1|Line 2");
  EXPECT_EQ(fAdvisorPhone, "");
  EXPECT_EQ(fClientDataPath, fFolder / "Smith.tolv");

  const std::string text = FileText();
  EXPECT_NE(text.find("<ReturnValues Count=\"40\">\r"), std::string::npos);
  EXPECT_NE(text.find("\t<Return Value=\"30\"/>\r</ReturnValues>"), std::string::npos);
  std::size_t returns = 0;
  // The space after "<Return" keeps the opening tag "<ReturnValues" out of the count.
  for (std::size_t at = text.find("<Return "); at != std::string::npos; at = text.find("<Return ", at + 1)) ++returns;
  EXPECT_EQ(returns, 40u);
  EXPECT_NE(text.find("<ShowHover>true</ShowHover>"), std::string::npos);
}

TEST_F(CaseFile, ReaderIsLenientAndTakesNewCaseValuesForMissingKeys) {
  // The expected record is a new case with only the values the file below can deliver changed. Any
  // key the file lacks, or holds in a form that must be ignored, has to come out with its new-case
  // value.
  SetNewCaseValues();
  CaseSnapshot expected = CaseSnapshot::Take();
  expected.fFirstName1 = "Éva";
  expected.fFirstName2 = "Bob & <Co>";
  // Fractions are cut off toward zero: 65.9 gives 65, and -3.7 gives -3 where rounding down would
  // give -4.
  expected.fClient1Age = 65;
  expected.fLiabilityYearsFromToday = -3;
  expected.fDuration = 12;
  expected.fIRA1 = 2000;  // the later of two keys wins
  expected.fLivingBenefitCompound = false;
  // The file holds "1" here, which does not count as true, while "TRUE" for showhover does.
  expected.fLivingBenefitReducedIncome = false;
  expected.fShowHover = true;
  expected.fAverageReturn = 0.07;
  // The rows are numbered by position within the section, whatever the element's name, so the row
  // called Other is year 2. Count says 40 but only three rows follow; the years after them keep
  // their new-case values.
  expected.fReturnValues[1] = 5;
  expected.fReturnValues[2] = -2.5;
  expected.fReturnValues[3] = 9;

  SetEveryCaseFieldDistinct();  // the case open before
  fChanged = true;
  // Sections come in an unusual order and keys in mixed case, and both must still be found. A key
  // counts only in its own section: FirstName1 under Unknown and Advisorname under CLIENT must not
  // reach the record.
  PutCaseText(
      "\r<tolvdata>\r"
      "<Unknown><FirstName1>Not this</FirstName1></Unknown>\r"
      "<returnvalues Count=\"40\">\r"
      "\t<Return Value=\"5\"/>\r\t<Other Value=\"-2.5\"/>\r\t<RETURN Value=\"9\"/>\r"
      "</returnvalues>\r"
      "<CLIENT>\r"
      "\t<firstname1>Éva</firstname1>\r"
      "\t<FIRSTNAME2><![CDATA[Bob & <Co>]]></FIRSTNAME2>\r"
      "\t<Client1Age>65.9</Client1Age>\r"
      "\t<LiabilityYearsFromToday>-3.7</LiabilityYearsFromToday>\r"
      "\t<Duration>12</Duration>\r"
      "\t<IRA1>1234.5</IRA1>\r"
      "\t<IRA1>2000</IRA1>\r"
      "\t<LivingBenefitCompound>FALSE</LivingBenefitCompound>\r"
      "\t<LivingBenefitReducedIncome>1</LivingBenefitReducedIncome>\r"
      "\t<Advisorname>Not a client key</Advisorname>\r"
      "\t<Nonsense>7</Nonsense>\r"
      "</CLIENT>\r"
      "<advisor>\r\t<showhover>TRUE</showhover>\r\t<averagereturn>0.07</averagereturn>\r</advisor>\r"
      "</tolvdata>\r");

  ASSERT_TRUE(ClientDataRead());
  EXPECT_TRUE(SameCase(CaseSnapshot::Take(), expected));
  // Set before the read and still set after it: a successful read does not clear the flag, whereas
  // a successful write does.
  EXPECT_TRUE(fChanged);
}

// A case file of a later version, or edited by hand, holds keys and sections
// the program does not know. A save after an edit writes each back as read,
// after the keys or sections the program writes, in the file's order; a
// file without them is written as before, and a new case has none.
TEST_F(CaseFile, WhatTheReaderDoesNotKnowIsWrittenBackAfterItsOwn) {
  SetEveryCaseFieldDistinct();
  fDuration = 10;  // within its bounds, which a read holds it to
  ASSERT_TRUE(ClientDataWrite());
  const std::string plain = FileText();
  ASSERT_TRUE(ClientDataRead());
  ASSERT_TRUE(ClientDataWrite());
  EXPECT_TRUE(SameCaseDocument(FileText(), plain)) << "a case without them keeps its bytes";

  // Takes the text by value and returns the changed copy, so calls can be nested and the original
  // stays usable. The marker must occur in the text, since insert throws on npos.
  const auto inserted = [](std::string text, const std::string& before, const std::string& piece) {
    return text.insert(text.find(before), piece);
  };
  const std::string fax = "\t<AdvisorFax>555-0100</AdvisorFax>\r";
  // An unknown element spread over several lines, with markup characters in CDATA, shows that it
  // is kept as written and not taken apart and rebuilt.
  const std::string nickname = "\t<Nickname>\r<![CDATA[Bo & <Bo>]]>\r\t</Nickname>\r";
  const std::string notes = "\r<Notes>\r\t<Note>Call in May</Note>\r</Notes>\r";
  const std::string goals = "\r<Goals Version=\"2\">\r\t<Goal Kind=\"travel\">Japan</Goal>\r</Goals>\r";
  // The unknown pieces are put before known ones on purpose: the two keys ahead of the first key
  // of their sections, and Notes between Advisor and Client. Only then does the save have to move
  // them.
  const std::string later = inserted(inserted(inserted(inserted(plain, "\t<AdvisorName>", fax), "\t<FirstName1>", nickname),
                                              "\r<Client>", notes),
                                     "</TolvData>", goals);
  PutCaseText(later);
  ASSERT_TRUE(ClientDataRead());
  // Built from the age as read, before it is edited, so that the one line the edit changes can be
  // found in the expected text.
  const std::string age = "<Client1Age>" + std::to_string(fClient1Age) + "</Client1Age>";
  fClient1Age = 70;
  ASSERT_TRUE(ClientDataWrite());
  // After the save each unknown key stands last in its own section, and the unknown sections stand
  // together before the end of the root, Notes ahead of Goals as in the file.
  std::string expected =
      inserted(inserted(inserted(plain, "</Advisor>", fax), "</Client>", nickname), "</TolvData>", notes + goals);
  expected.replace(expected.find(age), age.size(), "<Client1Age>70</Client1Age>");
  EXPECT_TRUE(SameCaseDocument(FileText(), expected));
  // A second round must change nothing more: the unknown pieces are already in their final places
  // and must be neither doubled nor reordered.
  ASSERT_TRUE(ClientDataRead());
  ASSERT_TRUE(ClientDataWrite());
  EXPECT_TRUE(SameCaseDocument(FileText(), expected)) << "read and written again";

  ASSERT_TRUE(InitDataFile());
  EXPECT_EQ(FileText().find("Goals"), std::string::npos) << "a new case";
  EXPECT_EQ(FileText().find("AdvisorFax"), std::string::npos) << "a new case";
}

TEST_F(CaseFile, ReaderBoundsYearsAndReturnsReadFromTheFile) {
  std::string returns;
  for (int k = 1; k <= 500; ++k) returns += "\t<Return Value=\"" + std::to_string(k) + "\"/>\r";
  // Durations are held to 10 through 40, with the fraction cut off: 500 gives 40, 3 and -1 give
  // 10, and 25.8 gives 25.
  const std::pair<const char*, std::int64_t> durations[] = {{"500", 40}, {"3", 10}, {"-1", 10}, {"25.8", 25}};
  for (const auto& [stored, bounded] : durations) {
    PutCaseText(std::string("\r<TolvData>\r<Advisor/>\r<Client>\r\t<Duration>") + stored +
                "</Duration>\r</Client>\r<ReturnValues Count=\"500\">\r" + returns + "</ReturnValues>\r</TolvData>\r");
    ASSERT_TRUE(ClientDataRead());
    EXPECT_EQ(fDuration, bounded) << stored;
    // Row k holds the value k, so 51 at index 51 shows that rows are stored by year from 1 and
    // also beyond the bounded duration. Index 0 belongs to no row and stays 0.
    EXPECT_EQ(TheTolvWindow().fReturnValues[0], 0);
    EXPECT_EQ(TheTolvWindow().fReturnValues[51], 51);
  }
}

// The later section overwrites year by year and does not clear first: its single row replaces the
// 1 of year 1 with 7, while year 2 keeps the 2 from the first section.
TEST_F(CaseFile, ASecondReturnSectionStartsAgainAtYearOne) {
  PutCaseText(
      "\r<TolvData>\r<Advisor/>\r<Client/>\r"
      "<ReturnValues>\r\t<Return Value=\"1\"/>\r\t<Return Value=\"2\"/>\r</ReturnValues>\r"
      "<ReturnValues>\r\t<Return Value=\"7\"/>\r</ReturnValues>\r</TolvData>\r");
  ASSERT_TRUE(ClientDataRead());
  EXPECT_EQ(TheTolvWindow().fReturnValues[1], 7);
  EXPECT_EQ(TheTolvWindow().fReturnValues[2], 2);
}

// Only a whole case replaces the record: anything else leaves every field and
// return as it was, and says what is wrong with the file.
TEST_F(CaseFile, WhatIsNotAWholeCaseChangesNothing) {
  SetEveryCaseFieldDistinct();
  ASSERT_TRUE(ClientDataWrite());
  const std::string whole = FileText();
  const CaseSnapshot before = CaseSnapshot::Take();
  const std::filesystem::path path = fClientDataPath;
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* why;
  };
  const std::string text = whole;
  // The returned function holds its own copy of the bytes, because the strings passed in are
  // temporaries that are gone before the loop calls it.
  const auto put = [&](const std::string& bytes) { return [&, bytes] { PutFile(path, bytes); }; };
  const Case cases[] = {
      {"missing", [&] {}, "it does not exist"},
      {"a folder", [&] { std::filesystem::create_directory(path); }, "it is not a regular file"},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "it is not a regular file"},
      {"a link to a case", [&] {
         // The target is a complete, readable case, so the refusal can only come from the link
         // itself.
         PutFile(fFolder / "Other.tolv", ViewConst::Encrypt(text));
         std::filesystem::create_symlink(fFolder / "Other.tolv", path);
       }, "it is a link"},
      {"empty", put(""), "it is empty"},
      {"larger than the cap",
       [&] {
         PutFile(path, "x");
         // Extends the one-byte file to a single byte over the cap, the smallest size that must be
         // refused, without building the content in memory.
         std::filesystem::resize_file(path, kMaxCaseFileBytes + 1);
       },
       "it is larger than 16 MB"},
      {"garbage", put(std::string(3000, '\x93')), "it holds no Tolv case"},
      {"another root", put(ViewConst::Encrypt("\r<Other>\r\t<FirstName1>X</FirstName1>\r</Other>\r")),
       "it holds no Tolv case"},
      {"its first third", put(ViewConst::Encrypt(text.substr(0, text.size() / 3))), "it is damaged or cut short"},
      {"all but its end tag", put(ViewConst::Encrypt(text.substr(0, text.rfind("</TolvData>")))),
       "it is damaged or cut short"},
      {"no return section", put(ViewConst::Encrypt("\r<TolvData>\r<Advisor/>\r<Client/>\r</TolvData>\r")),
       "it is damaged or cut short"},
  };
  for (const Case& c : cases) {
    // Each case starts with nothing at the path. remove_all is needed because one of them leaves a
    // folder there; for a link it removes the link and not its target.
    std::filesystem::remove_all(path);
    c.make();
    std::string why;
    EXPECT_FALSE(ClientDataRead(why)) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
    EXPECT_TRUE(SameCase(CaseSnapshot::Take(), before)) << c.what;
  }
}

// However large or small the ages of a file, the record holds ones a person
// can have and numbers that are finite, and the model runs on them. Every
// age of the table of case fields is tried.
TEST_F(CaseFile, AgesAndNumbersReadAreHeldWithinRange) {
  // Taken from the table of case fields, so an age field added there is covered without a change
  // here.
  std::vector<const CaseField*> ages;
  for (const CaseField& field : CaseFields()) {
    if (field.kind == FieldKind::Age) ages.push_back(&field);
  }
  // The last value is the largest a 64-bit signed integer holds, so adding even one year to it
  // unbounded would overflow.
  for (const char* stored : {"1000000000000", "-1000000000000", "9223372036854775807"}) {
    std::string client = "\t<FirstName1>Ann</FirstName1>\r\t<FirstName2>Bo</FirstName2>\r"
                         "\t<PensionAmount1>1e999</PensionAmount1>\r\t<IRA1>-1e999</IRA1>\r"
                         "\t<PensionAmount2>1000</PensionAmount2>\r";
    for (const CaseField* age : ages) {
      client += std::string("\t<") + age->key + ">" + stored + "</" + age->key + ">\r";
    }
    PutCaseText("\r<TolvData>\r<Advisor/>\r<Client>\r" + client +
                "</Client>\r<ReturnValues>\r\t<Return Value=\"1e400\"/>\r</ReturnValues>\r</TolvData>\r");
    ASSERT_TRUE(ClientDataRead()) << stored;
    // Ages are held to 0 through 150, each value going to the nearer end. Numbers too large for a
    // double, such as 1e999, become 0 instead of a limit, as the checks below expect.
    const std::int64_t bound = stored[0] == '-' ? 0 : 150;
    for (const CaseField* age : ages) {
      EXPECT_EQ(*std::get<std::int64_t*>(age->Value()), bound) << age->key << " " << stored;
    }
    EXPECT_EQ(fPensionAmount1, 0);
    EXPECT_EQ(fIRA1, 0);
    EXPECT_EQ(TheTolvWindow().fReturnValues[1], 0);
    for (TReturnSequence sequence : {TReturnSequence::kLinear, TReturnSequence::kRandom, TReturnSequence::kInverse}) {
      TolvModel model;
      model.fDetailSequence = sequence;
      model.RunModel();
      // Row 40 lies 39 years after the first, so an age held at 0 shows 39 there and one held at
      // 150 shows 189.
      EXPECT_EQ(model.fDetailTable.CellValue(DetailColumn::kClient1Age, 40), std::to_string(bound + 39)) << stored;
    }
  }
}

TEST_F(CaseFile, FailedSaveKeepsTheCaseChangedTheOldFileWholeAndTellsTheUser) {
  SetEveryCaseFieldDistinct();
  ASSERT_TRUE(ClientDataWrite());
  const std::string saved = FileText();
  // Makes the case differ from the file, so that any part of the failed save reaching the old file
  // would show in the comparison.
  fFirstName1 = "Edited";
  // The write is broken at three stages: after 100 bytes, at the flush and at the rename. Each
  // must give the same outcome, so the messages and fChanged are set afresh every time round.
  for (const AtomicWriteFaults& fault : {AtomicWriteFaults{.failAfterBytes = 100}, AtomicWriteFaults{.failAtFlush = true},
                                         AtomicWriteFaults{.failAtRename = true}}) {
    fUI->fShown.clear();
    SetAtomicWriteFaults(fault);
    fChanged = true;
    EXPECT_FALSE(ClientDataWrite());
    EXPECT_TRUE(fChanged);
    EXPECT_TRUE(SameCaseDocument(FileText(), saved));
    EXPECT_NE(ShownText(*fUI).find("could not be saved to \"" + fClientDataPath + "\""), std::string::npos);
  }
  SetAtomicWriteFaults({});
  // The case file must be the only entry left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fFolder.Root()), {}), 1);  // no temporary left
}

TEST_F(CaseFile, SaveOntoAFolderOrIntoAMissingFolderFails) {
  SetEveryCaseFieldDistinct();
  // The first path is taken by a folder and the second has a parent that does not exist. The
  // folder is requested on both rounds; create_directory does not fail when it is already there.
  for (const std::string& path : {fFolder / "Smith.tolv", fFolder / "No folder/Smith.tolv"}) {
    std::filesystem::create_directory(fFolder / "Smith.tolv");  // a folder where the file should be
    fUI->fShown.clear();
    fClientDataPath = path;
    fChanged = true;
    EXPECT_FALSE(ClientDataWrite()) << path;
    EXPECT_TRUE(fChanged);
    EXPECT_NE(ShownText(*fUI).find("could not be saved"), std::string::npos);
  }
  // The failed save must not have replaced the folder with a file.
  EXPECT_TRUE(std::filesystem::is_directory(fFolder / "Smith.tolv"));
}

// Unlike a save that fails on disk, this one shows the user no message; it only returns false and
// leaves fChanged set.
TEST_F(CaseFile, SaveWithNoCaseOpenWritesNothing) {
  fClientDataPath = "";
  fChanged = true;
  EXPECT_FALSE(ClientDataWrite());
  EXPECT_TRUE(fChanged);
  EXPECT_TRUE(fUI->fShown.empty());
  EXPECT_TRUE(std::filesystem::is_empty(fFolder.Root()));
}

TEST_F(CaseFile, CaseNamesThatWouldLeaveTheClientFolderAreRefused) {
  EXPECT_EQ(CaseFilePath("Smith & Jones 2026"), fFolder / "Smith & Jones 2026.tolv");
  // Two dots inside a name are fine. What is refused below is a name that is empty, begins with a
  // dot or contains a slash.
  EXPECT_EQ(CaseFilePath("Zoë..Case"), fFolder / "Zoë..Case.tolv");
  EXPECT_TRUE(fUI->fShown.empty());
  for (const char* name : {"", ".", "..", "../Other", "a/b", "/etc/passwd", ".hidden"}) {
    fUI->fShown.clear();
    EXPECT_EQ(CaseFilePath(name), "") << name;
    EXPECT_NE(ShownText(*fUI).find("cannot be used"), std::string::npos) << name;
    // The check that shows no message must agree with CaseFilePath, which tells the user and
    // returns an empty path.
    EXPECT_FALSE(CaseNameAllowed(name)) << name;
    EXPECT_EQ(GlobalsVy::gConflictType, 0);
  }
}

}  // namespace
