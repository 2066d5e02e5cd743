/*
 * Forwards a dataset's change notifications to every attached view, and registers with the dataset
 * only while at least one view is attached. attach and detach add or remove that registration when
 * the first view arrives or the last one leaves, and setDataSet moves it to the new dataset. Each
 * notification goes through forward, which works on a copy of the view list.
 */
#include "platform/widgets/datasource.h"

#include <algorithm>

DataSource::DataSource(ClientDataSet *dataSet)
    : m_dataSet(dataSet)
{
}

DataSource::~DataSource()
{
    // The data source is registered only while views are attached, so it unregisters only under
    // that same condition.
    if (m_dataSet && !m_views.empty())
        m_dataSet->removeObserver(this);
}

void DataSource::setDataSet(ClientDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet && !m_views.empty())
        m_dataSet->removeObserver(this);
    m_dataSet = dataSet;
    if (m_dataSet && !m_views.empty())
        m_dataSet->addObserver(this);
    // Every attached view is reset, even when the new dataset is null, so it rereads from whatever
    // is now attached.
    forward([](DataSetObserver *view) { view->dataSetReset(); });
}

void DataSource::attach(DataSetObserver *view)
{
    if (!view || isAttached(view))
        return;
    m_views.push_back(view);
    // Only the first view registers with the dataset; later views share that one registration.
    if (m_dataSet && m_views.size() == 1)
        m_dataSet->addObserver(this);
}

void DataSource::detach(DataSetObserver *view)
{
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    // The last view leaving ends the registration, which leaves the dataset alone until a view
    // attaches again.
    if (m_dataSet && m_views.empty())
        m_dataSet->removeObserver(this);
}

bool DataSource::isAttached(const DataSetObserver *view) const
{
    return std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

template<typename Call>
void DataSource::forward(Call call)
{
    // A view may detach itself (or another) while being told.
    const std::vector<DataSetObserver *> views = m_views;
    // The loop runs over a copy, and isAttached skips any view that an earlier call in this loop
    // detached.
    for (DataSetObserver *view : views) {
        if (isAttached(view))
            call(view);
    }
}

void DataSource::dataSetReset()
{
    forward([](DataSetObserver *view) { view->dataSetReset(); });
}

void DataSource::dataSetRowChanged(int row)
{
    forward([row](DataSetObserver *view) { view->dataSetRowChanged(row); });
}

void DataSource::dataSetRowInserted(int row)
{
    forward([row](DataSetObserver *view) { view->dataSetRowInserted(row); });
}

void DataSource::dataSetRowRemoved(int row)
{
    forward([row](DataSetObserver *view) { view->dataSetRowRemoved(row); });
}

void DataSource::dataSetCursorMoved(int row)
{
    forward([row](DataSetObserver *view) { view->dataSetCursorMoved(row); });
}
