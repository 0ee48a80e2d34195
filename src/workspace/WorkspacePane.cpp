/*
 * Builds the workspace pane, with a filter row and directory list on the left and a fixed-width
 * project column on the right, and wires its controls to the project and directory commands. The
 * constructor creates the list model, the project selector, the directory list and the filter,
 * which all share one TDirectoryStatus. AttachLog must run after construction to add the Status
 * column, the submission commands, the row menu and the Export button; until then
 * RefreshSubmissions and NextDirectory do nothing. Commands edit the borrowed TDProjects and
 * TDDirectories in place and report through signals, and every refill or filter reports the number
 * of rows shown.
 */
#include "workspace/WorkspacePane.h"

#include "common/AddressPolicy.h"
#include "common/UUtils.h"
#include "store/TDDirectories.h"
#include "store/TDProjects.h"
#include "toolkit/ListView.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalHook.h"
#include "toolkit/PanelExtent.h"
#include "toolkit/Shortcut.h"
#include "toolkit/SortedComboBox.h"
#include "workspace/DirectoryFilter.h"
#include "workspace/DirectoryList.h"
#include "workspace/DirectoryListModel.h"
#include "workspace/DirectoryStatus.h"
#include "workspace/FDirectory.h"
#include "workspace/FProject.h"
#include "workspace/ProjectSelector.h"
#include "workspace/StatusColumn.h"
#include "workspace/SubmissionCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Fixed width of the project column; its children sit at absolute positions, so the widest button
// (x 14, width 157) ends at 171 and leaves 11 pixels on the right.
constexpr int ProjectPanelWidth = 182;

} // namespace

// The collections and the message box are held by reference, so they must outlive the pane.
TWorkspacePane::TWorkspacePane(TDProjects& projects, TDDirectories& directories, TMessageBox& messages,
                               QWidget* parent)
    : QWidget(parent)
    , FProjects(projects)
    , FDirectories(directories)
    , FMessages(messages)
{
    setObjectName(QStringLiteral("panWork"));
    // The filter row above the list, first in the tab order.
    edtFilter = new QLineEdit(this);
    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    edtFilter->setAccessibleName(QStringLiteral("Filter directories"));
    // The placeholder reuses the accessible name, as the tooltip below does, so both read "Filter
    // directories".
    edtFilter->setPlaceholderText(edtFilter->accessibleName());
    // Lets eventFilter take the Down key from the filter and move the focus into the rows.
    edtFilter->installEventFilter(this);
    chkHideSubmitted = new QCheckBox(QStringLiteral("Hide submitted"), this);
    chkHideSubmitted->setObjectName(QStringLiteral("chkHideSubmitted"));
    chkHideSubmitted->setAccessibleName(QStringLiteral("Hide submitted"));
    lvwItems = new TListView(this);
    lvwItems->setObjectName(QStringLiteral("lvwItems"));
    lvwItems->setAccessibleName(QStringLiteral("Web directories"));
    lvwItems->SetRowHeight(20);
    lvwItems->SetSelectionColours(QColor(254, 253, 211), QColor(0, 0, 160));
    {
        QFont headerFont(QStringLiteral("Tahoma"));
        headerFont.setPixelSize(11);
        lvwItems->horizontalHeader()->setFont(headerFont);
        // The header height is fixed at 17 pixels rather than left to follow the font.
        lvwItems->horizontalHeader()->setFixedHeight(13 + 4);
    }
    // Lets eventFilter pass the list's key presses to KeyDown.
    lvwItems->installEventFilter(this);
    // The pane owns the model through a unique_ptr rather than the Qt parent tree; the view only
    // borrows it.
    FDirectoryModel = std::make_unique<TDirectoryListModel>();
    lvwItems->setModel(FDirectoryModel.get());

    panProjects = new QWidget(this);
    panProjects->setObjectName(QStringLiteral("panProjects"));
    panProjects->setFixedWidth(ProjectPanelWidth);
    lblSelectProject = new QLabel(QStringLiteral("Select Project:"), panProjects);
    lblSelectProject->setObjectName(QStringLiteral("lblSelectProject"));
    lblSelectProject->move(11, 7);
    lblSelectProject->setFixedHeight(13);
    lblSelectProject->adjustSize();
    cbxProjects = new TSortedComboBox(panProjects);
    cbxProjects->setObjectName(QStringLiteral("cbxProjects"));
    cbxProjects->setGeometry(13, 28, 156, 20);
    cbxProjects->setAccessibleName(QStringLiteral("Select Project"));
    lblSelectProject->setBuddy(cbxProjects);
    btnAddProject = new QPushButton(QStringLiteral("Add Project"), panProjects);
    btnAddProject->setObjectName(QStringLiteral("btnAddProject"));
    btnAddProject->setGeometry(14, 57, 157, 20);
    btnDeleteProject = new QPushButton(QStringLiteral("Delete Project"), panProjects);
    btnDeleteProject->setObjectName(QStringLiteral("btnDeleteProject"));
    btnDeleteProject->setGeometry(14, 85, 157, 20);
    btnEditProject = new QPushButton(QStringLiteral("Edit Project"), panProjects);
    btnEditProject->setObjectName(QStringLiteral("btnEditProject"));
    btnEditProject->setGeometry(14, 113, 157, 20);
    // The pane never gets so low that the project column is cut off.
    panProjects->setMinimumHeight(ChildrenExtent(*panProjects).height());

    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(0, 2, 6, 2);
    filterRow->setSpacing(8);
    filterRow->addWidget(edtFilter, 1);
    filterRow->addWidget(chkHideSubmitted);
    auto* listColumn = new QVBoxLayout;
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    listColumn->addLayout(filterRow);
    listColumn->addWidget(lvwItems, 1);
    // The list column takes all spare width (stretch 1) while the project panel keeps its fixed
    // 182 pixels.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(listColumn, 1);
    layout->addWidget(panProjects);

    FProjectSelector = std::make_unique<TProjectSelector>(*cbxProjects, FProjects);
    FDirectoryList = std::make_unique<TDirectoryList>(*lvwItems, *FDirectoryModel, FDirectories);
    // One status object is shared: the model reads it through a pointer and the filter by
    // reference, so it must exist before both are set up. The Status column fills it once a log is
    // attached.
    FDirectoryStatus = std::make_unique<TDirectoryStatus>();
    FDirectoryModel->SetStatus(FDirectoryStatus.get());
    FDirectoryFilter = std::make_unique<TDirectoryFilter>(FDirectories, *FDirectoryStatus);
    // Each keystroke and each toggle refilters straight away.
    connect(edtFilter, &QLineEdit::textChanged, this, &TWorkspacePane::ApplyFilter);
    connect(chkHideSubmitted, &QCheckBox::toggled, this, &TWorkspacePane::ApplyFilter);

    connect(btnAddProject, &QPushButton::clicked, this, &TWorkspacePane::AddProject);
    connect(btnDeleteProject, &QPushButton::clicked, this, &TWorkspacePane::DeleteProject);
    connect(btnEditProject, &QPushButton::clicked, this, &TWorkspacePane::EditProject);
    // The clicked index is ignored; GoToDirectory works from the list's selection.
    connect(lvwItems, &QTableView::doubleClicked, this, &TWorkspacePane::GoToDirectory);
    connect(lvwItems->horizontalHeader(), &QHeaderView::sectionClicked, this, &TWorkspacePane::ColumnClick);
    connect(lvwItems, &TListView::LinkClicked, this, &TWorkspacePane::LinkActivated);

    // WidgetShortcut limits Ctrl+Return and Ctrl+keypad Enter to when the list has focus, so
    // elsewhere in the window they open nothing.
    auto* goToDirectory = new QShortcut(lvwItems);
    goToDirectory->setKeys({GoToDirectoryKeys(), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    goToDirectory->setContext(Qt::WidgetShortcut);
    connect(goToDirectory, &QShortcut::activated, this, &TWorkspacePane::GoToDirectory);
    const QKeySequence selectProjectKeys(Qt::CTRL | Qt::Key_P);
    // With the default window context, Ctrl+P works from anywhere in the window.
    auto* selectProject = new QShortcut(selectProjectKeys, this);
    connect(selectProject, &QShortcut::activated, cbxProjects,
            [this] { cbxProjects->setFocus(Qt::ShortcutFocusReason); });
    // The tooltip is the accessible name plus the key, giving "Select Project (Ctrl+P)".
    cbxProjects->setToolTip(ShortcutToolTip(cbxProjects->accessibleName(), selectProjectKeys));
    const QKeySequence filterKeys(Qt::CTRL | Qt::Key_F);
    auto* filter = new QShortcut(filterKeys, this);
    // Selecting the text lets the next keys replace the old filter instead of appending to it.
    connect(filter, &QShortcut::activated, edtFilter, [this] {
        edtFilter->setFocus(Qt::ShortcutFocusReason);
        edtFilter->selectAll();
    });
    edtFilter->setToolTip(ShortcutToolTip(edtFilter->accessibleName(), filterKeys));
}

// The list's main open key; the constructor adds Ctrl+keypad Enter beside it.
QKeySequence TWorkspacePane::GoToDirectoryKeys()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Return);
}

// The destructor is defined here, where the forward-declared helper types are complete, so their
// unique_ptr members can be destroyed.
TWorkspacePane::~TWorkspacePane() = default;

void TWorkspacePane::FillProjects()
{
    FProjectSelector->FillProjects();
}

// With a filter active, a reload goes through the filter so the typed text and "Hide submitted"
// still apply; otherwise every record is listed. Both branches return the row count.
// DirectoriesListed then makes the Status column rebuild, once a log is attached.
void TWorkspacePane::FillDirectories()
{
    emit DirectoryCountChanged(FDirectoryFilter->Active() ? FDirectoryList->ShowFiltered(*FDirectoryFilter)
                                                          : FDirectoryList->FillDirectories());
    emit DirectoriesListed();
}

// Copies both controls into the filter and always lists through it, even when the text is empty
// and the box is clear.
void TWorkspacePane::ApplyFilter()
{
    FDirectoryFilter->SetText(edtFilter->text());
    FDirectoryFilter->SetHideSent(chkHideSubmitted->isChecked());
    emit DirectoryCountChanged(FDirectoryList->ShowFiltered(*FDirectoryFilter));
}

void TWorkspacePane::AttachLog(TSubmissionLog& log)
{
    // The state holds references to pane members and a lambda capturing this, so the column and
    // the commands the pane owns cannot outlive it. The lambda is evaluated at call time, so the
    // helpers always see the project selected at that moment.
    const TWorkspaceState state{*FDirectoryList, *FDirectoryModel, *FDirectoryStatus, FDirectories,
                                [this] { return CurrentProject(); }};
    FStatusColumn = std::make_unique<TStatusColumn>(state, log);
    FSubmissionCommands = std::make_unique<TSubmissionCommands>(state, log, FMessages, this);
    TStatusColumn* column = FStatusColumn.get();
    TSubmissionCommands* commands = FSubmissionCommands.get();

    // The Status column follows the project and the collection.
    connect(cbxProjects, &QComboBox::currentIndexChanged, column, &TStatusColumn::Rebuild);
    connect(this, &TWorkspacePane::DirectoriesChanged, column, &TStatusColumn::Rebuild);
    connect(this, &TWorkspacePane::DirectoriesListed, column, &TStatusColumn::Rebuild);
    // The rows hidden are the new project's.
    connect(column, &TStatusColumn::Rebuilt, this, [this] {
        // Only "Hide submitted" depends on the steps, so the text filter alone needs no refilter
        // here.
        if (chkHideSubmitted->isChecked())
            ApplyFilter();
    });
    // Lets a row leave the list as soon as it is sent, without a full refilter.
    connect(column, &TStatusColumn::DirectorySent, this, &TWorkspacePane::DirectorySent);
    // The progress follows the project, the collection and the log, as the Status column does.
    connect(column, &TStatusColumn::Changed, commands, &TSubmissionCommands::UpdateProgress);
    connect(commands, &TSubmissionCommands::ProgressChanged, this, &TWorkspacePane::ProgressChanged);
    // The commands' own open goes through GoToDirectory, and so through its address check.
    connect(commands, &TSubmissionCommands::OpenSelected, this, &TWorkspacePane::GoToDirectory);
    connect(this, &TWorkspacePane::ProjectRenamed, commands, &TSubmissionCommands::ProjectRenamed);
    connect(this, &TWorkspacePane::ProjectDeleted, commands, &TSubmissionCommands::ProjectDeleted);
    connect(this, &TWorkspacePane::DirectoryEdited, commands, &TSubmissionCommands::DirectoryEdited);
    // Runs last because the menu and the button connect to FSubmissionCommands.
    BuildLogControls();
}

void TWorkspacePane::BuildLogControls()
{
    TSubmissionCommands* commands = FSubmissionCommands.get();
    mnuDirectory = new QMenu(lvwItems);
    mnuDirectory->setObjectName(QStringLiteral("mnuDirectory"));
    mnuDirectory->setAccessibleName(QStringLiteral("Directory menu"));
    // The slot captures commands and mark by value, so each action keeps its own step after
    // addMark returns. Using commands as the connection context drops the connection if the
    // commands are destroyed.
    const auto addMark = [&](const char* name, const char* caption, TSubmissionStep mark) {
        QAction* action = mnuDirectory->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, commands, [commands, mark] { commands->MarkSelected(mark); });
    };
    addMark("actMarkSubmitted", "Mark as &Submitted", TSubmissionStep::Submitted);
    addMark("actMarkListed", "Mark as &Listed", TSubmissionStep::Listed);
    addMark("actMarkRejected", "Mark as &Rejected", TSubmissionStep::Rejected);
    // TSubmissionStep::None removes the mark from the selected row.
    addMark("actClearMark", "&Clear Mark", TSubmissionStep::None);
    mnuDirectory->addSeparator();
    QAction* exportAction = mnuDirectory->addAction(QStringLiteral("&Export Submissions..."));
    exportAction->setObjectName(QStringLiteral("actExport"));
    connect(exportAction, &QAction::triggered, commands, &TSubmissionCommands::ExportSubmissions);
    // The view then emits customContextMenuRequested with the click's position, and ShowRowMenu
    // handles it.
    lvwItems->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvwItems, &QWidget::customContextMenuRequested, this, &TWorkspacePane::ShowRowMenu);

    btnExportSubmissions = new QPushButton(QStringLiteral("Export Submissions..."), panProjects);
    btnExportSubmissions->setObjectName(QStringLiteral("btnExportSubmissions"));
    btnExportSubmissions->setAccessibleName(QStringLiteral("Export Submissions"));
    // Placed under Edit Project (y 113) at the same 28-pixel step.
    btnExportSubmissions->setGeometry(14, 141, 157, 20);
    // The column's smallest height still shows every button.
    panProjects->setMinimumHeight(ChildrenExtent(*panProjects).height());
    connect(btnExportSubmissions, &QPushButton::clicked, commands, &TSubmissionCommands::ExportSubmissions);
}

// A right-click on a row selects that row first so the marks apply to it, while a click on empty
// space keeps the old selection. The position is in viewport coordinates, so it is mapped through
// the viewport to place the popup.
void TWorkspacePane::ShowRowMenu(const QPoint& position)
{
    const QModelIndex index = lvwItems->indexAt(position);
    if (index.isValid())
        FDirectoryList->SelectRow(index.row());
    const bool row = FDirectoryList->SelectedRow() >= 0;
    // The marks need a row; the export does not.
    for (QAction* action : mnuDirectory->actions())
        if (action->objectName() != QLatin1String("actExport") && !action->isSeparator())
            action->setEnabled(row);
    mnuDirectory->popup(lvwItems->viewport()->mapToGlobal(position));
}

void TWorkspacePane::RefreshSubmissions()
{
    // Does nothing before AttachLog, when no Status column exists.
    if (FStatusColumn)
        FStatusColumn->Rebuild();
}

void TWorkspacePane::NextDirectory()
{
    // Does nothing before AttachLog.
    if (FSubmissionCommands)
        FSubmissionCommands->NextDirectory();
}

void TWorkspacePane::DirectorySent(int collectionIndex)
{
    // Removes only that directory's rows and reports the new count; with the box clear the row
    // stays.
    if (chkHideSubmitted->isChecked())
        emit DirectoryCountChanged(FDirectoryList->RemoveRowsOf(collectionIndex));
}

int TWorkspacePane::CurrentProjectIndex() const
{
    return FProjectSelector->CurrentProjectIndex();
}

const TDProject* TWorkspacePane::CurrentProject() const
{
    const int index = CurrentProjectIndex();
    // Points into FProjects, so the pointer is only good until the collection changes.
    return index < 0 ? nullptr : &FProjects.RecordAt(index);
}

void TWorkspacePane::AddProject()
{
    TfrmProject dialog(FProjects, FMessages, this);
    // The collection's text form is snapshotted so a write can be detected whatever the dialog
    // returns.
    const std::string before = FProjects.ToText();
    RunModal(dialog);
    // The dialog may have written before it closed, whatever its result.
    if (FProjects.ToText() != before)
        emit ProjectsChanged();
    // Whatever the result: refill, then select what the name field holds.
    FillProjects();
    // FillProjects selects the first project; selecting by the typed name then picks the new one,
    // or any project of that name after a cancel.
    FProjectSelector->SelectByName(dialog.TypedName());
}

void TWorkspacePane::EditProject()
{
    const int index = CurrentProjectIndex();
    if (index < 0) {
        FMessages.ShowMessageBox(QStringLiteral("Select a project first: the selector shows none to edit."),
                                 mkInformation, MsgButton::OK);
        return;
    }
    // Copied before the dialog so a rename can be detected by comparing the same index afterwards.
    const std::string oldName = FProjects.RecordAt(index).ProjName;
    TfrmProject dialog(FProjects, FMessages, this);
    dialog.setWindowTitle(QStringLiteral("Edit Project"));
    dialog.EditRecord(index);
    const std::string before = FProjects.ToText();
    RunModal(dialog);
    if (FProjects.RecordAt(index).ProjName != oldName)
        emit ProjectRenamed(oldName, FProjects.RecordAt(index).ProjName);
    if (FProjects.ToText() != before)
        emit ProjectsChanged();
    FillProjects();
    FProjectSelector->SelectByName(dialog.TypedName());
}

void TWorkspacePane::DeleteProject()
{
    // This is a position in the sorted combo, not a collection index; it is checked first so no
    // confirmation appears when nothing is selected.
    const int position = cbxProjects->SelectedPosition();
    if (position < 0)
        return;
    if (FMessages.ShowMessageBox(QStringLiteral("Are you sure to delete the current project?"), mkInformation,
                                 MsgButton::OK | MsgButton::Cancel)
        != MsgResult::OK)
        return;
    const int index = CurrentProjectIndex();
    if (index < 0)
        return;
    const std::string name = FProjects.RecordAt(index).ProjName;
    FProjects.RemoveAt(index);
    emit ProjectsChanged();
    // The entry is removed from the combo directly rather than by refilling the selector.
    cbxProjects->RemoveEntry(position);
    cbxProjects->SetText({});
    // Reselect by the deleted project's place in the collection, not in the sorted list.
    cbxProjects->SelectPosition(index);
    // For example, with four projects, deleting index 3 leaves combo positions 0 to 2; position 3
    // selects nothing, so position 2 is chosen.
    if (cbxProjects->SelectedPosition() < 0 && index - 1 >= 0)
        cbxProjects->SelectPosition(index - 1);
    cbxProjects->repaint();
    // Emitted after the selector has settled, with the name read before the removal.
    emit ProjectDeleted(name);
}

void TWorkspacePane::AddDirectory()
{
    TfrmDirectory dialog(FDirectories, FMessages, this);
    // Only on accept: one row is appended for the record the dialog wrote, rather than refilling
    // the list.
    if (RunModal(dialog) == QDialog::Accepted) {
        FDirectoryList->AppendItem(dialog.WrittenIndex());
        emit DirectoriesChanged();
    }
}

void TWorkspacePane::DeleteDirectory()
{
    if (FDirectoryList->SelectedRow() < 0)
        return;
    if (FMessages.ShowMessageBox(QStringLiteral("Are you sure to delete the current directory?"), mkInformation,
                                 MsgButton::OK | MsgButton::Cancel)
        != MsgResult::OK)
        return;
    const int index = FDirectoryList->SelectedDirectoryIndex();
    if (index < 0)
        return;
    // The list is told while index still names the record; RemoveAt then shifts the collection's
    // later indices.
    FDirectoryList->KeepOtherRowsOf(index);
    FDirectories.RemoveAt(index);
    FDirectoryList->RemoveSelectedItem(index);
    emit DirectoriesChanged();
}

void TWorkspacePane::EditDirectory()
{
    if (FDirectoryList->SelectedRow() < 0)
        return;
    const int index = FDirectoryList->SelectedDirectoryIndex();
    if (index < 0)
        return;
    // Taken by value so the comparison after the dialog sees the old title and URL.
    const TDDirectory before = FDirectories.RecordAt(index);
    TfrmDirectory dialog(FDirectories, FMessages, this);
    dialog.setWindowTitle(QStringLiteral("Edit Directory"));
    dialog.EditRecord(index);
    // Called before the modal runs; a cancel returns without rewriting the row or emitting
    // anything.
    FDirectoryList->KeepOtherRowsOf(index);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    FDirectoryList->RewriteSelectedItem(index);
    const TDDirectory after = FDirectories.RecordAt(index);
    // DirectoryEdited carries the old title so the log can find its history; DirectoriesChanged
    // follows on every accept, even when nothing changed.
    if (after.Title != before.Title || after.URL != before.URL)
        emit DirectoryEdited(before.Title, after.Title, after.URL);
    emit DirectoriesChanged();
}

void TWorkspacePane::GoToDirectory()
{
    std::string url;
    // False means there is no selection, so nothing opens and no message appears.
    if (!FDirectoryList->SelectedURL(url))
        return;
    // A directory list comes from anywhere: its addresses are data, and only
    // web and local pages are opened (a javascript: row would run in the open page).
    if (!url.empty() && !AddressPolicy::Navigable(ToDisplay(url))) {
        // The title is looked up only to name the directory in the warning, and is empty without a
        // collection index.
        const int index = FDirectoryList->SelectedDirectoryIndex();
        const QString title = index < 0 ? QString() : ToDisplay(FDirectories.RecordAt(index).Title);
        FMessages.ShowMessageBox(QStringLiteral("The directory \"%1\" cannot be opened: its address \"%2\" is "
                                                "not a web page (http, https) or a local page (file).")
                                     .arg(title, ToDisplay(url)),
                                 mkWarning, MsgButton::OK);
        return;
    }
    const int row = FDirectoryList->SelectedRow();
    // The opening pairs the row's Caption cell with the address; an empty address skips the check
    // above and is still emitted.
    emit OpenDirectory({std::string(FDirectoryModel->Text(row, TDirectoryRow::Caption)), url});
}

void TWorkspacePane::ColumnClick(int column)
{
    // A header click is passed to the list, which decides what the column does.
    FDirectoryList->ColumnClick(column);
}

void TWorkspacePane::KeyDown(int key)
{
    // Both Return and the keypad's Enter, whatever the modifiers.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        GoToDirectory();
}

// The list's key presses go to KeyDown but are not consumed, so the list still handles them.
bool TWorkspacePane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvwItems && event->type() == QEvent::KeyPress)
        KeyDown(static_cast<QKeyEvent*>(event)->key());
    // Down from the filter goes on into the rows it left.
    if (watched == edtFilter && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && FDirectoryModel->rowCount() > 0) {
        // A row already selected is kept; with none, the first row is selected.
        if (FDirectoryList->SelectedRow() < 0)
            FDirectoryList->SelectRow(0);
        lvwItems->setFocus(Qt::TabFocusReason);
        // Consumed, so the line edit never sees the Down key; with no rows it passes through
        // unchanged.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
