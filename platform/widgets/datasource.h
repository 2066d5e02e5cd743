#pragma once

#include "platform/core/clientdataset.h"

#include <QObject>

#include <vector>

// Binds a ClientDataSet to the views that show it. The data source listens to the dataset only
// while at least one view is attached, so a dataset whose views are all detached is left alone:
// a worker may then fill it, and each view reads it afresh when it is attached again.
//
// Everything here runs on the UI thread. The dataset must outlive the data source while views
// are attached; a view attached to a data source that is destroyed is detached (it goes empty).
class DataSource : public QObject, private DataSetObserver
{
    Q_OBJECT

public:
    explicit DataSource(ClientDataSet *dataSet = nullptr);
    ~DataSource() override;

    ClientDataSet *dataSet() const { return m_dataSet; }
    // Switches the attached views to another dataset (or none); they are told with a reset.
    void setDataSet(ClientDataSet *dataSet);

    // A view is told of the dataset's changes from attach until detach. Attaching does not reset
    // the view: it reads the dataset when it attaches.
    void attach(DataSetObserver *view);
    void detach(DataSetObserver *view);
    bool isAttached(const DataSetObserver *view) const;
    int viewCount() const { return int(m_views.size()); }

private:
    void dataSetReset() override;
    void dataSetRowChanged(int row) override;
    void dataSetRowInserted(int row) override;
    void dataSetRowRemoved(int row) override;
    void dataSetCursorMoved(int row) override;
    template<typename Call>
    void forward(Call call);

    ClientDataSet *m_dataSet = nullptr;
    std::vector<DataSetObserver *> m_views;
};
