#pragma once

class ClientDataSet;

// Checks of a list before an action on its rows.

// True when the dataset is open and has at least one row.
bool VeriVarmi(const ClientDataSet &dataSet);

// True when a row has SEC = 1; the cursor is left on the first such row, or at the end when
// there is none. A dataset with rows but no SEC field throws the dataset's Error.
bool SeciliVarmi(ClientDataSet &dataSet);
