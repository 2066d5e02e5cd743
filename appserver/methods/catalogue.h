#pragma once

#include "appserver/methods/querytable.h"
#include "appserver/storage/database.h"

#include <QString>

class ClientDataSet;

namespace Methods {

// How one account is priced: its own discount as the fourth rate, and whether campaign prices
// apply (users of kind 4 see no campaigns).
struct PriceTerms
{
    double accountDiscount = 0;
    bool campaigns = true;
};

// Optional narrowing of a stock search; empty texts and false flags narrow nothing.
struct StockFilter
{
    QString department;
    QString mainGroup;
    QString subGroup;
    bool campaignOnly = false;
    bool newOnly = false;
    bool availableOnly = false;
    bool withPictureOnly = false;
};

// A search returns at most this many stocks, in stock number order: a short code prefix
// matches the whole catalogue. The setting ARAMASINIRI (Storage::SettingSearchLimit) replaces
// the number on one database, for example to try the client on very long lists.
inline constexpr int StockSearchLimit = 1000;

// The columns of every stock list (search, new stocks, campaign stocks). Their expressions use
// the aliases S (STOKLAR) and D (STOKDURUMLARI) and the parameters :INDIRIM and :KAMPANYA.
const QueryColumns &stockColumns();

void searchStocks(const Storage::Database &db, QStringView text, const PriceTerms &terms,
                  const StockFilter &filter, ClientDataSet &result);

} // namespace Methods
