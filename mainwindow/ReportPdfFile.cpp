#include "mainwindow/ReportPdfFile.h"

#include <QPrinter>

#include "platform/AtomicFile.h"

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

bool ReportPdfFile::Keep() {
  std::string error;
  return fPath.empty() || fReplacement->Commit(error);
}

std::string ReportPdfFile::Failure() const {
  if (!fPath.empty()) return "The report could not be written to \"" + fPath + "\".";
  return "The report could not be printed: the printer could not be opened.";
}
