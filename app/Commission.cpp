/*
 * Divides by 100 before multiplying. For example, a profit commission with sales 1000.00, expenses
 * 200.00 and rate 5.00 gives 800.00 / 100 = 8, then 8 × 5.00 = 40.00.
 */
#include "app/Commission.h"

#include "runtime/decimal/DecimalStack.h"

namespace tamberlo::app {

void calculateCommission(CommissionVariables& v) {
    if (v.COMMISSION_TYPE != salesCommission && v.COMMISSION_TYPE != profitCommission)
        return;
    pushDecimal(v.SALES_AMOUNT.data(), amountBytes, moneyPlaces);
    if (v.COMMISSION_TYPE == profitCommission) {
        pushDecimal(v.EXPENSES.data(), amountBytes, moneyPlaces);
        decimalSubtract();
    }
    pushLong(100);
    decimalDivide();
    pushDecimal(v.COMMISSION_RATE.data(), rateBytes, moneyPlaces);
    decimalMultiply();
    storeDecimal(v.COMMISSION.data(), commissionBytes, moneyPlaces);
}

} // namespace tamberlo::app
