#include "common/veriseti.h"

#include "platform/core/clientdataset.h"

#include <QVariant>

using namespace Qt::StringLiterals;

bool VeriVarmi(const ClientDataSet &dataSet)
{
    return dataSet.Active() && dataSet.RecordCount() > 0;
}

bool SeciliVarmi(ClientDataSet &dataSet)
{
    if (!VeriVarmi(dataSet))
        return false;
    const Field *sec = dataSet.FieldByName(u"SEC"_s);
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        if (sec->IsNull())
            continue;
        // SEC is an integer column; comparing the value as a number also accepts a float or
        // boolean mark.
        bool ok = false;
        if (sec->AsVariant().toDouble(&ok) == 1.0 && ok)
            return true;
    }
    return false;
}
