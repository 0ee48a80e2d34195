/*
 * Builds the directory dialog: six labelled one-line fields in a fixed-size window, with Ok and
 * Cancel below them. Ok runs the shared check-and-write path of TRecordDialog, which reads the
 * fields through this class's RecordFromControls, and Cancel rejects. In edit mode ShowFields
 * copies a stored directory into the fields. RecordFromControls reads them back into a new
 * TDDirectory, and RowFromControls turns that into the list's row type. Text is converted with
 * ToDisplay going into the fields and FromDisplay coming out of them.
 */
#include "workspace/FDirectory.h"

#include "common/UUtils.h"
#include "store/TDDirectories.h"
#include "workspace/RecordEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

namespace {

// The client area is fixed, so setFixedSize also keeps the user from resizing it.
constexpr int ClientWidth = 373;
constexpr int ClientHeight = 235;

// The stored form of a field's text, converted back from what the field displays.
std::string FieldText(const QLineEdit* field)
{
    return FromDisplay(field->text());
}

} // namespace

TfrmDirectory::TfrmDirectory(TDDirectories& directories, TMessageBox& messages, QWidget* parent)
    : TRecordDialogOf(directories, messages, QStringLiteral("Please specify a directory name!"),
                      QStringLiteral("This directory name already exists. Please specify a new name."), parent)
{
    setObjectName(QStringLiteral("frmDirectory"));
    setWindowTitle(QStringLiteral("Add Directory"));
    setFixedSize(ClientWidth, ClientHeight);

    // The buttons come first: they lead the tab order, so the dialog opens on "Ok".
    bsSkinButton1 = MakeDialogButton(this, "Ok", 119, 194);
    bsSkinButton1->setObjectName(QStringLiteral("bsSkinButton1"));
    bsSkinButton2 = MakeDialogButton(this, "Cancel", 200, 194);
    bsSkinButton2->setObjectName(QStringLiteral("bsSkinButton2"));
    connect(bsSkinButton1, &QPushButton::clicked, this, &TfrmDirectory::bsSkinButton1Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &QDialog::reject);

    // Top places the field, and its label goes 3 pixels lower so the two texts line up.
    struct TField {
        const char* Caption;
        const char* Name;
        QLineEdit** Field;
        int Top;
    };
    const TField fields[] = {
        {"Title:", "edtTitle", &edtTitle, 13},
        {"URL:", "edtURL", &edtURL, 43},
        {"Category", "edtCategory", &edtCategory, 71},
        {"Type:", "edtType", &edtType, 101},
        {"Page Rank:", "edtPageRank", &edtPageRank, 132},
        {"Alexa Rank:", "edtAlexaRank", &edtAlexaRank, 162},
    };
    // Each label sits at left 10 and each field at left 79, 268 wide, so every field ends at 347.
    // The label is passed along so it can describe the field.
    for (const TField& f : fields) {
        QLabel* label = MakeFieldLabel(this, f.Caption, 10, f.Top + 3);
        *f.Field = MakeLineField(this, label, f.Name, 79, f.Top, 268);
    }

    // Chains neighbouring pairs: these 8 widgets take 7 setTabOrder calls, giving Ok, Cancel,
    // Title through Alexa Rank.
    QWidget* order[] = {bsSkinButton1, bsSkinButton2, edtTitle, edtURL,
                        edtCategory, edtType, edtPageRank, edtAlexaRank};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Runs last so that Ok already exists when it takes the focus.
    FormCreate();
}

void TfrmDirectory::FormCreate()
{
    // Back to add mode; EditRecord switches to edit mode afterwards by setting the index.
    FEditIndex = -1;
    bsSkinButton1->setFocus();
}

void TfrmDirectory::ShowFields(const TDDirectory& d)
{
    // Only the six shown fields are filled; the record's other members never reach the dialog.
    edtTitle->setText(ToDisplay(d.Title));
    edtURL->setText(ToDisplay(d.URL));
    edtCategory->setText(ToDisplay(d.Category));
    edtType->setText(ToDisplay(d.Type));
    edtPageRank->setText(ToDisplay(d.PageRank));
    edtAlexaRank->setText(ToDisplay(d.AlexaRank));
}

TDDirectory TfrmDirectory::RecordFromControls() const
{
    // Starts from a default TDDirectory, so any member without a field stays at its default value.
    TDDirectory d;
    d.Title = FieldText(edtTitle);
    d.URL = FieldText(edtURL);
    d.Category = FieldText(edtCategory);
    d.Type = FieldText(edtType);
    d.PageRank = FieldText(edtPageRank);
    d.AlexaRank = FieldText(edtAlexaRank);
    return d;
}

TDirectoryRow TfrmDirectory::RowFromControls() const
{
    // The same field values as RecordFromControls, in the form the directory list shows.
    return TDirectoryRow::FromDirectory(RecordFromControls());
}
