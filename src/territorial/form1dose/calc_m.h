#pragma once

#include "dbf/table.h"
#include "kit/form.h"
#include "territorial/form1dose/classifier_codes.h"
#include "territorial/form1dose/classifier_search.h"

#include <QString>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace kit {
class ReportLibrary;
class TableModel;
}

namespace territorial {

// "Классификатор профессий и должностей": browses the classifier's professions
// and posts, puts chosen ones with their composite codes into the dictionary
// dbf_pdv, and shows, corrects, deletes and prints the dictionary's entries.
// The tables are held open from the form's making until it is left; leaving
// packs the dictionary.
class CalcM : public kit::Form {
    Q_OBJECT
public:
    enum Page { Professions, Posts, ProfessionDictionary, PostDictionary };

    CalcM(const QString& dbfDir, kit::ReportLibrary& reports, QWidget* parent = nullptr);
    ~CalcM() override;

    QTabWidget* pages() const { return pages_; }
    const QString& scodf() const { return scodf_; }
    const QString& scodf1() const { return scodf1_; }
    const ClassifierSearch& search(Page page) const { return page == Posts ? postSearch_ : professionSearch_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onLeave() override;

private:
    struct Dictionary {
        QString typ;
        kit::TableModel* model = nullptr;
        QTableView* view = nullptr;
        QPushButton* print = nullptr;
        QPushButton* remove = nullptr;
    };

    QWidget* professionPage();
    QWidget* postPage();
    QWidget* dictionaryPage(Dictionary& d, const QString& nameHeading, const QString& printCaption,
                            const QString& removeTip, QWidget* details);
    QTableView* classifierList(kit::TableModel* model, const QString& objectName, QWidget* parent);
    QLineEdit* searchBox(const QString& objectName, QWidget* parent);
    void sayWhatColumnShows(const QString& heading, const QString& source);

    void pageChosen(int page);
    bool handleSearchKey(QLineEdit* box, QKeyEvent* key);
    void redrawLater(QLineEdit* box, kit::TableModel* model);
    void resetPostChoices();
    void readPostChoices();
    void showProfession();
    void showPost();
    void showEntry();
    void putProfession();
    void putPost();
    void printDictionary(Dictionary& d);
    void removeEntry(Dictionary& d);
    void standOnEntry(Dictionary& d, int row);
    void applyEnabling(Dictionary& d);
    Dictionary& current();

    QString dbfDir_;
    kit::ReportLibrary& reports_;
    dbf::Table cod_prf_;
    dbf::Table cod_dlg_;
    dbf::Table pdv_;
    ClassifierSearch professionSearch_;
    ClassifierSearch postSearch_;
    PostChoice choice_;
    bool settingChoices_ = false;
    QString scodf_;
    QString scodf1_;

    QTabWidget* pages_ = nullptr;
    QTimer* redraw_ = nullptr;
    kit::TableModel* professions_ = nullptr;
    kit::TableModel* posts_ = nullptr;
    QTableView* professionList_ = nullptr;
    QTableView* postList_ = nullptr;
    QLineEdit* professionBox_ = nullptr;
    QLineEdit* postBox_ = nullptr;
    QLineEdit* prfName_ = nullptr;
    QLineEdit* prfCod_ = nullptr;
    QLineEdit* prfEtks_ = nullptr;
    QLineEdit* prfOkz_ = nullptr;
    QLineEdit* prfCode_ = nullptr;
    QLineEdit* dlgName_ = nullptr;
    QLineEdit* dlgCod_ = nullptr;
    QLineEdit* dlgCat_ = nullptr;
    QLineEdit* dlgOkz_ = nullptr;
    QLineEdit* dlgCode_ = nullptr;
    QComboBox* category_ = nullptr;
    QButtonGroup* option_ = nullptr;
    QComboBox* derivative_ = nullptr;
    QLabel* derivativeLabel_ = nullptr;
    QComboBox* class_ = nullptr;
    QLabel* classLabel_ = nullptr;
    Dictionary professionDictionary_;
    Dictionary postDictionary_;
    QLineEdit* entryName_[2] = {};
    QLineEdit* entryCod_[2] = {};
    QLineEdit* entryCode_[2] = {};
    QLineEdit* entryEtks_ = nullptr;
    QLineEdit* entryPrfOkz_ = nullptr;
    QLineEdit* entryCat_ = nullptr;
    QLineEdit* entryDlgOkz_ = nullptr;
    QLineEdit* entryCategory_ = nullptr;
    QLineEdit* entryChoice_ = nullptr;
    QLabel* entryChoiceLabel_ = nullptr;
};

// Runs the form over the classifier of the dbf folder. A missing classifier or
// dictionary file is named in a message and the form does not open.
void Calc_m(const QString& dbfDir, kit::ReportLibrary& reports);

} // namespace territorial
