#include "mainwindow/ReportPdfFile.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include <QFile>
#include <QPrinter>

#include "foundation/ViewConst.h"
#include "platform/AtomicFile.h"

namespace {

// The end of a PDF as Qt writes it: "startxref", the offset of the
// cross-reference table, "%%EOF" and a line end.
constexpr qint64 kTrailerBytes = 1024;

std::string_view TrimmedEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

// Whether the PDF file is whole as its writer meant it: it ends with
// "%%EOF", and at the offset its last "startxref" gives stands "xref", so
// no byte before the table was lost.
bool IsWholePdf(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  if (!file.seek(std::max<qint64>(0, size - kTrailerBytes))) return false;
  const QByteArray bytes = file.readAll();
  const std::string_view tail = TrimmedEnd(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  const std::size_t keyword = tail.rfind("startxref");
  if (!tail.ends_with("%%EOF") || keyword == std::string_view::npos) return false;
  std::string_view number = tail.substr(keyword + std::string_view("startxref").size());
  number.remove_prefix(std::min(number.find_first_not_of(" \r\n"), number.size()));
  qint64 offset = -1;
  std::from_chars(number.data(), number.data() + number.size(), offset);
  return offset >= 0 && offset < size && file.seek(offset) && file.read(4) == "xref";
}

}  // namespace

ReportPdfFile::ReportPdfFile(QPrinter& printer) : fPrinter(printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) return;
  fPath = printer.outputFileName().toStdString();
  fReplacement = std::make_unique<AtomicReplacement>(fPath);
  if (Ready()) printer.setOutputFileName(QString::fromStdString(fReplacement->TempPath()));
}

ReportPdfFile::~ReportPdfFile() {
  if (!fPath.empty()) fPrinter.setOutputFileName(QString::fromStdString(fPath));
}

bool ReportPdfFile::Ready() const { return fPath.empty() || !fReplacement->TempPath().empty(); }

bool ReportPdfFile::Keep() { return fPath.empty() || (!CutShort() && fReplacement->Commit(fWhy)); }

bool ReportPdfFile::CutShort() {
  if (fPath.empty() || !Ready() || IsWholePdf(fReplacement->TempPath())) return false;
  fWhy = fReplacement->WhyIncomplete();
  return true;
}

std::string ReportPdfFile::Failure() const {
  if (fPath.empty()) return "The report could not be printed: the printer could not be opened.";
  const std::string& why = Ready() ? fWhy : fReplacement->CreationError();
  const std::string failed = "The report could not be written to \"" + fPath + "\".";
  return why.empty() ? failed : failed + ViewConst::gLineBreak + why;
}
