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
  // Puts the finished report at the file's name; false when it could not.
  bool Keep();
  // The message for a job that could not begin or be kept: the file it was
  // to be written to, or that the printer could not be opened.
  std::string Failure() const;

private:
  QPrinter& fPrinter;
  std::string fPath;  // the PDF file chosen; "" for a printer
  std::unique_ptr<AtomicReplacement> fReplacement;
};
