#pragma once
// The directory list as a test reaches it: by its name under the window or
// pane that shows it, selected as the user selects a row.

#include "TestSupport.h"

#include "workspace/DirectoryListModel.h"

#include <QItemSelectionModel>
#include <QTableView>

inline QTableView& DirectoryView(const QObject& root)
{
    return *Find<QTableView>(root, "lvwItems");
}

inline TDirectoryListModel& DirectoryRows(const QObject& root)
{
    auto* model = dynamic_cast<TDirectoryListModel*>(DirectoryView(root).model());
    if (!model)
        throw std::logic_error("the directory list has no model");
    return *model;
}

// Selects the row (the whole of it, as the current row) and scrolls it into view.
inline void SelectRow(const QObject& root, int row)
{
    QTableView& view = DirectoryView(root);
    const QModelIndex index = view.model()->index(row, 0);
    view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.scrollTo(index, QAbstractItemView::EnsureVisible);
}

// The selected row, or -1.
inline int SelectedRow(const QObject& root)
{
    const QModelIndexList rows = DirectoryView(root).selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}
