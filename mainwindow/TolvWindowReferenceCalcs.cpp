/*
 * Connects two reference calculators to their buttons. Each handler passes the raw text of its
 * edit fields to ReferenceCalculators and puts the texts it gets back on labels, so no number is
 * parsed or formatted here. A result that carries a message is shown in a message box instead, and
 * the labels then keep their earlier figures.
 */
#include "mainwindow/TolvWindow.h"

#include "model/ReferenceCalculators.h"
#include "platform/UIServices.h"

namespace {

std::string CalcFieldText(const QLineEdit* field) { return field->text().toStdString(); }

void SetCalcLabel(QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); }

}  // namespace

void TolvWindow::RecalculateBtn_Action() { doRecalculateReturn(); }

void TolvWindow::RecalculateFutureIncomeBtn_Action() { doRecalculateFutureIncome(); }

void TolvWindow::doRecalculateReturn() {
  const ReferenceCalculators::TIncomeBaseReturn result = ReferenceCalculators::IncomeBaseReturn(
      CalcFieldText(InitialIncomeBaseEdit()), CalcFieldText(CurrentIncomeBaseEdit()), CalcFieldText(NumberOfYearsEdit()));
  if (!result.message.empty()) {
    UI().MessageBox(result.message);
    return;
  }
  SetCalcLabel(ReturnLabel(), result.returnText);
}

void TolvWindow::doRecalculateFutureIncome() {
  const ReferenceCalculators::TFutureIncome result = ReferenceCalculators::FutureIncome(
      CalcFieldText(FutureCurrentIncomeBaseEdit()), CalcFieldText(RollUpRateEdit()), CalcFieldText(FutureNumberOfYearsEdit()),
      CalcFieldText(AnnuityWithdrawalRateEdit()));
  // One message holds back all four figures, so the compound and simple results on show come from
  // the same calculation.
  if (!result.message.empty()) {
    UI().MessageBox(result.message);
    return;
  }
  SetCalcLabel(CompoundFutureBaseLabel(), result.compoundBase);
  SetCalcLabel(SimpleFutureBaseLabel(), result.simpleBase);
  SetCalcLabel(CompoundPaymentLabel(), result.compoundPayment);
  SetCalcLabel(SimplePaymentLabel(), result.simplePayment);
}
