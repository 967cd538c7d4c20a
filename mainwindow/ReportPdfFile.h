#pragma once
#include <memory>
#include <string>

class AtomicReplacement;
class QPrinter;

// A report written as a PDF never writes through what lies at its file's
// name: while this lives the printer writes a new file beside it, and Keep()
// renames that over the name, as a case is saved (a link there is replaced
// as itself; what it points to is never touched). A job for a printer is
// left as it is.
class ReportPdfFile {
public:
  explicit ReportPdfFile(QPrinter& printer);
  // Gives the printer back the file name chosen.
  ~ReportPdfFile();
  ReportPdfFile(const ReportPdfFile&) = delete;
  ReportPdfFile& operator=(const ReportPdfFile&) = delete;

  // Whether the job may begin: it goes to a printer, or the new file is made.
  bool Ready() const;
  // Puts the finished report at the file's name, only when the printer wrote
  // it whole: Qt's PDF writer reports no failed write (a full disk), so the
  // new file must end with the PDF trailer and its cross-reference table
  // must stand where the trailer says. False when it was not kept; the
  // earlier file at the name is then as it was.
  bool Keep();
  // Whether the job writes a PDF file and left it cut short (its writer
  // failed: a full disk); Failure() then says why.
  bool CutShort();
  // The message for a job that could not begin or be kept: the file it was
  // to be written to and why, or that the printer could not be opened.
  std::string Failure() const;

private:
  QPrinter& fPrinter;
  std::string fPath;  // the PDF file chosen; "" for a printer
  std::unique_ptr<AtomicReplacement> fReplacement;
  std::string fWhy;  // why the finished file was not kept
};
