// The factor of the asking figure against the price that a computer club's search weighs a candidate's rating by.
#pragma once

// 1 - (asking - price) / (budget x scale), one above 1 brought to a third plus 0.67, then kept within 0.01-3. An
// asking figure equal to the price gives 1, also at a place with no budget.
double shortlist_fee_factor(double asking, double price, double budget, double scale);
