/*
 * Builds the project dialog. The name field sits above a two-page tab control: the first page
 * holds nine personal fields, and the second holds two URLs and three multi-line memos. Ok and
 * Cancel sit below. Ok goes through TRecordDialog's shared check-and-write path, which reads the
 * controls with RecordFromControls and writes to the project collection. ShowFields fills the
 * controls for edit mode. One-line fields cross with ToDisplay and FromDisplay. The memos cross
 * with MemoTextFromStored and StoredFromMemoText, so a memo's lines become one stored value and
 * back.
 */
#include "workspace/FProject.h"

#include "common/UUtils.h"
#include "store/TDProjects.h"
#include "toolkit/Memo.h"
#include "workspace/MemoText.h"
#include "workspace/RecordEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <iterator>

namespace {

constexpr int ClientWidth = 485;
constexpr int ClientHeight = 413;

// A multi-line field 430 wide and 55 high at left 12. Its label becomes its buddy, so the label's
// shortcut moves focus to the memo, and the memo takes its accessible name from the label.
TMemo* MakeMemo(QWidget* page, QLabel* label, const char* name, int top)
{
    auto* memo = new TMemo(page);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setGeometry(12, top, 430, 55);
    label->setBuddy(memo);
    memo->setAccessibleName(label->text());
    return memo;
}

// The stored form of a one-line field's text.
std::string FieldText(const QLineEdit* field)
{
    return FromDisplay(field->text());
}

} // namespace

TfrmProject::TfrmProject(TDProjects& projects, TMessageBox& messages, QWidget* parent)
    : TRecordDialogOf(projects, messages, QStringLiteral("Please specify a project name!"),
                      QStringLiteral("This project name already exists. Please specify a new name."), parent)
{
    setObjectName(QStringLiteral("frmProject"));
    setWindowTitle(QStringLiteral("Add Project"));
    setFixedSize(ClientWidth, ClientHeight);

    // Placed first at left 8 so its width is known; it is then moved so its right edge lands at
    // 80. For example, a label 70 wide moves to x 10.
    lblProjName = MakeFieldLabel(this, "Project Name:", 8, 11);
    lblProjName->setObjectName(QStringLiteral("lblProjName"));
    // The label ends just before its field, however wide the font draws it.
    lblProjName->move(std::max(0, 80 - lblProjName->width()), 11);
    // Begins at 83, 3 pixels past the label's right edge.
    edtProjName = MakeLineField(this, lblProjName, "edtProjName", 83, 8, 126);
    // Project names are limited to 15 characters, whether typed or pasted; the other fields have
    // no limit.
    edtProjName->setMaxLength(15);

    // Spans 457 by 333 below the name row, leaving room for the buttons at top 378.
    bsSkinPageControl1 = new QTabWidget(this);
    bsSkinPageControl1->setObjectName(QStringLiteral("bsSkinPageControl1"));
    bsSkinPageControl1->setGeometry(8, 36, 457, 333);
    // Its tab bar is the one stop of the page control in the tab order (the
    // policy set on the control passes on to the bar, so the bar's comes after).
    bsSkinPageControl1->setFocusPolicy(Qt::NoFocus);
    bsSkinPageControl1->tabBar()->setFocusPolicy(Qt::TabFocus);
    // Created without a parent; addTab gives each page to the tab control.
    bsSkinTabSheet1 = new QWidget;
    bsSkinTabSheet2 = new QWidget;
    bsSkinTabSheet1->setObjectName(QStringLiteral("bsSkinTabSheet1"));
    bsSkinTabSheet2->setObjectName(QStringLiteral("bsSkinTabSheet2"));
    // The first page, at index 0, is the one FormCreate brings to the front.
    bsSkinPageControl1->addTab(bsSkinTabSheet1, QStringLiteral("Personal Information"));
    bsSkinPageControl1->addTab(bsSkinTabSheet2, QStringLiteral("Website Information"));

    // Personal Information: nine fields at left 104, 338 wide.
    struct TPersonalField {
        const char* Caption;
        const char* Name;
        QLineEdit** Field;
        int Top;
    };
    // The rows are about 33 pixels apart, from top 13 down to 275.
    const TPersonalField personal[] = {
        {"First Name:", "edtFirstName", &edtFirstName, 13},
        {"Last Name:", "edtLastName", &edtLastName, 45},
        {"Email:", "edtEmail", &edtEmail, 78},
        {"Username:", "edtUsername", &edtUsername, 111},
        {"Password:", "edtPassword", &edtPassword, 144},
        {"Address:", "edtAddress", &edtAddress, 176},
        {"City:", "edtCity", &edtCity, 209},
        {"State/Province:", "edtState", &edtState, 242},
        {"Zip/Postal Code:", "edtZip", &edtZip, 275},
    };
    // Fields start at left 104 and are 338 wide, ending at 442, the same right edge as the memos
    // (12 + 430).
    for (const TPersonalField& f : personal) {
        QLabel* label = MakeFieldLabel(bsSkinTabSheet1, f.Caption, 10, f.Top + 3);
        *f.Field = MakeLineField(bsSkinTabSheet1, label, f.Name, 104, f.Top, 338);
    }
    // Directory-site passwords are kept and shown as plain text.
    edtPassword->setEchoMode(QLineEdit::Normal);

    // Website Information.
    QLabel* lblMainURL = MakeFieldLabel(bsSkinTabSheet2, "URL:", 12, 16);
    // Left 97 plus a width of 345 also ends at 442, so both pages line up on the right.
    edtMainURL = MakeLineField(bsSkinTabSheet2, lblMainURL, "edtMainURL", 97, 13, 345);
    QLabel* lblRecpURL = MakeFieldLabel(bsSkinTabSheet2, "Reciprocal URL:", 12, 40);
    edtRecpURL = MakeLineField(bsSkinTabSheet2, lblRecpURL, "edtRecpURL", 97, 37, 345);
    QLabel* lblTitles = MakeFieldLabel(
        bsSkinTabSheet2, "Specify the titles, one per line. It will be posted in this order:", 12, 67);
    memTitles = MakeMemo(bsSkinTabSheet2, lblTitles, "memTitles", 85);
    QLabel* lblDescription = MakeFieldLabel(
        bsSkinTabSheet2, "Specify the descriptions, one per line. It will be posted in this order:", 12, 148);
    memDescription = MakeMemo(bsSkinTabSheet2, lblDescription, "memDescription", 166);
    QLabel* lblKeywords = MakeFieldLabel(
        bsSkinTabSheet2, "Specify the keywords, one set per line. It will be posted in this order:", 12, 230);
    memKeywords = MakeMemo(bsSkinTabSheet2, lblKeywords, "memKeywords", 248);

    // Parented to the dialog, not to a page, so the buttons stay visible whichever page is shown.
    bsSkinButton1 = MakeDialogButton(this, "Ok", 157, 378);
    bsSkinButton1->setObjectName(QStringLiteral("bsSkinButton1"));
    bsSkinButton2 = MakeDialogButton(this, "Cancel", 238, 378);
    bsSkinButton2->setObjectName(QStringLiteral("bsSkinButton2"));
    connect(bsSkinButton1, &QPushButton::clicked, this, &TfrmProject::bsSkinButton1Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &QDialog::reject);

    // Tab order: name, page control and the fields of its pages, Ok, Cancel.
    QWidget* order[] = {edtProjName, bsSkinPageControl1->tabBar(), edtFirstName, edtLastName, edtEmail,
                        edtUsername, edtPassword, edtAddress, edtCity, edtState, edtZip,
                        edtMainURL, edtRecpURL, memTitles, memDescription, memKeywords,
                        bsSkinButton1, bsSkinButton2};
    // These 18 widgets take 17 pairwise setTabOrder calls.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Runs last, when the tab control and the name field both exist.
    FormCreate();
}

void TfrmProject::FormCreate()
{
    // Each time FormCreate runs, the dialog shows the first page, returns to add mode and puts
    // focus on the name.
    bsSkinPageControl1->setCurrentIndex(0);
    FEditIndex = -1;
    edtProjName->setFocus();
}

void TfrmProject::ShowFields(const TDProject& p)
{
    edtProjName->setText(ToDisplay(p.ProjName));
    edtFirstName->setText(ToDisplay(p.FirstName));
    edtLastName->setText(ToDisplay(p.LastName));
    edtEmail->setText(ToDisplay(p.Email));
    edtUsername->setText(ToDisplay(p.Username));
    edtPassword->setText(ToDisplay(p.Password));
    edtAddress->setText(ToDisplay(p.Address));
    edtCity->setText(ToDisplay(p.City));
    edtState->setText(ToDisplay(p.State));
    edtZip->setText(ToDisplay(p.Zip));
    edtMainURL->setText(ToDisplay(p.MainURL));
    edtRecpURL->setText(ToDisplay(p.RecpURL));
    // A memo shows the stored text as separate lines.
    memTitles->SetLines(MemoTextFromStored(p.Titles));
    memDescription->SetLines(MemoTextFromStored(p.Description));
    memKeywords->SetLines(MemoTextFromStored(p.Keywords));
}

TDProject TfrmProject::RecordFromControls() const
{
    // Starts from a default TDProject, so any member without a control stays at its default value.
    TDProject p;
    p.ProjName = FieldText(edtProjName);
    p.FirstName = FieldText(edtFirstName);
    p.LastName = FieldText(edtLastName);
    p.Email = FieldText(edtEmail);
    p.Username = FieldText(edtUsername);
    p.Password = FieldText(edtPassword);
    p.Address = FieldText(edtAddress);
    p.City = FieldText(edtCity);
    p.State = FieldText(edtState);
    p.Zip = FieldText(edtZip);
    p.MainURL = FieldText(edtMainURL);
    p.RecpURL = FieldText(edtRecpURL);
    // The memo's lines are joined into the single stored form.
    p.Titles = StoredFromMemoText(memTitles->Lines());
    p.Description = StoredFromMemoText(memDescription->Lines());
    p.Keywords = StoredFromMemoText(memKeywords->Lines());
    return p;
}
