/*
 * Checks VeriVarmi and SeciliVarmi against small selections, refilling the same dataset between
 * checks; each fillSelection call defines the columns anew. SIRANO counts rows from one, so it
 * equals RecNo and shows where SeciliVarmi left the cursor.
 */
#include "common/veriseti.h"
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A dataset with an integer SEC column and the given marks (std::nullopt: null).
void fillSelection(ClientDataSet &ds, const std::vector<std::optional<int>> &marks)
{
    ds.CreateDataSet({ { u"SIRANO"_s, FieldType::Integer }, { u"SEC"_s, FieldType::Integer } });
    int row = 0;
    for (const std::optional<int> &mark : marks) {
        ds.Append();
        ds.FieldByName(u"SIRANO"_s)->SetAsInteger(++row);
        // A std::nullopt mark leaves SEC null on that row.
        if (mark)
            ds.FieldByName(u"SEC"_s)->SetAsInteger(*mark);
        ds.Post();
    }
}

TEST(DataSetChecksTest, VeriVarmiNeedsAnOpenDataSetWithRows)
{
    ClientDataSet ds;
    EXPECT_FALSE(VeriVarmi(ds));
    fillSelection(ds, {});
    EXPECT_FALSE(VeriVarmi(ds));
    fillSelection(ds, { 0 });
    EXPECT_TRUE(VeriVarmi(ds));
    ds.Close();
    EXPECT_FALSE(VeriVarmi(ds));
}

TEST(DataSetChecksTest, SeciliVarmiStopsOnTheFirstSelectedRow)
{
    ClientDataSet closed;
    EXPECT_FALSE(SeciliVarmi(closed));

    ClientDataSet ds;
    fillSelection(ds, {});
    EXPECT_FALSE(SeciliVarmi(ds));

    // Neither a null mark nor 2 counts as selected, and a search that finds nothing ends with the
    // cursor past the last row.
    fillSelection(ds, { 0, 0, std::nullopt, 2 });
    EXPECT_FALSE(SeciliVarmi(ds));
    EXPECT_TRUE(ds.Eof());

    fillSelection(ds, { 0, 0, 1, 0, 1 });
    // The search starts from the last row, yet it still stops on row 3, the first row with a mark
    // of 1.
    ds.Last();
    EXPECT_TRUE(SeciliVarmi(ds));
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(ds.FieldByName(u"SIRANO"_s)->AsInteger(), 3);
}

TEST(DataSetChecksTest, SeciliVarmiWithoutSecFieldThrows)
{
    ClientDataSet ds;
    ds.CreateDataSet({ { u"STOKNO"_s, FieldType::String } });
    ds.Append();
    ds.FieldByName(u"STOKNO"_s)->SetAsString(u"A1"_s);
    ds.Post();
    EXPECT_THROW(SeciliVarmi(ds), Error);
}

} // namespace
