/*
 * Runs Qt Test cases that build the main window with and without a translation and compare what
 * comes out. Messages are read straight from the translation source files and serve as the
 * dictionary for the window check: ShownTexts lists the texts of an English and a translated
 * window in the same order, so the two lists are compared entry by entry. A TLanguageScope has to
 * be built before the window it is meant for and outlive it, since translators are shared by the
 * whole application. Effects runs one fixed series of commands per language and returns labelled
 * results that have to match the English ones.
 */
#include "tests/support/FormParts.h"
#include "workbench/dialogs/FileDialog.h"
#include "workbench/language/Language.h"
#include "workbench/panes/OutputView.h"
#include "workbench/settings/SettingsMenu.h"
#include "workbench/window/MainForm.h"

#include "interpreter/Interpreter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMultiHash>
#include <QRegularExpression>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <optional>

// The window in the learner's language: the desktop's language as gettext finds it, the
// translations (each of them complete, with the placeholders and keys of its English
// text), every text the window shows in the language it is built in, and the log and
// every saved byte the same in every language.

using kindra::TMainForm;
using Parts = kindra::test::TFormParts;

namespace {

// These codes give the data rows of the tests by language. A code added here needs its
// kindra_<code>.ts in the source tree, or ReadTranslation ends the whole run.
const QStringList Languages {"de", "fr", "es", "pt", "ru"};

// One message of a translation.
struct TMessage {
    QString Context;
    // The English text, which is also the key the window's texts are looked up by.
    QString Source;
    QStringList Translations; // one, or a numerus form each
    // False as soon as the translation element carries a type attribute, whatever its value.
    bool Finished = true;
};

// The path is compiled in from KINDRA_SOURCE_DIR, so the test reads the source tree when it runs.
// The code "de" gives translations/kindra_de.ts under it.
QString TranslationFile(const QString& code)
{
    return QStringLiteral(KINDRA_SOURCE_DIR "/workbench/language/translations/kindra_%1.ts").arg(code);
}

// Walks the XML once and fills the last message of the list as its elements come by. The context
// name and the numerus mark are remembered from earlier elements, so the reading relies on a
// context's name standing before its messages and on a message opening before its source and
// translation.
QList<TMessage> ReadTranslation(const QString& code)
{
    QFile file(TranslationFile(code));
    // QVERIFY returns without a value and cannot be used in a function that returns a list, so a
    // file that will not open stops the program.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QList<TMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages.push_back({context, {}, {}, true});
            // Kept until the translation element arrives: readElementText raises an error on child
            // elements by default, so the forms of a numerus message must be read one by one.
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            messages.back().Source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            messages.back().Finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            // A numerus translation holds its forms as elements of their own.
            if (!numerus)
                messages.back().Translations << xml.readElementText();
        } else if (xml.name() == QLatin1String("numerusform")) {
            messages.back().Translations << xml.readElementText();
        }
    }
    // atEnd is also true after a parse error, so without this check a broken file would pass for a
    // shorter list of messages.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(file.fileName()), qPrintable(xml.errorString()));
    return messages;
}

// The placeholders of a text in order of their numbers: %1, %L2, %n.
QStringList Placeholders(const QString& text)
{
    // The L belongs to the match, so %L2 and %2 count as different placeholders. Only one digit is
    // taken: "%12" is read as %1.
    static const QRegularExpression placeholder(QStringLiteral("%(L?[1-9]|n)"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    // Sorting lets a translation name its placeholders in another order: "%1 of %2" and "%2: %1"
    // both give %1, %2. Repeats stay in the list, so using %1 twice differs from using it once.
    found.sort();
    return found;
}

// How many keyboard accelerators a text marks: an ampersand before a letter, "&&"
// being an ampersand of its own.
int Accelerators(const QString& text)
{
    int count = 0;
    // The loop stops one short of the end because each ampersand is judged by the character after
    // it. An ampersand that ends the text therefore counts for nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // Stepping over the second ampersand of a pair keeps it from being taken for a mark. In
        // "&&&File" the first two are skipped as a pair and the third marks F, which gives 1.
        if (text[i + 1] == QLatin1Char('&'))
            ++i;
        else
            ++count;
    }
    return count;
}

// The accelerator's letter of a text, or none.
QChar Accelerator(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&'))
                return text[i + 1].toLower();
            ++i;
        }
    }
    return {};
}

// The window makes each file dialog the first time its command runs: each is run once,
// cancelled, so that its title is among the window's texts as it was when the dialogs
// were made at the start.
void MakeFileDialogs(TMainForm& form)
{
    // The runner stands in for showing the dialog, so no command waits for a person. The result is
    // spelled as an int because the lambda would otherwise return the enumeration.
    form.SetDialogRunner([](QDialog& dialog) {
        dialog.reject();
        return int {QDialog::Rejected};
    });
    const Parts parts(form);
    parts.InMemo->setPlainText(QStringLiteral("var\na:dint\nbegin\na:=1\nend."));
    // The program is run and its flowchart and trace are opened before the buttons that save them
    // are pressed below.
    parts.Execute->click();
    parts.Flowchart->click();
    parts.Trace->click();
    // A braced list in a range-based for needs one element type, hence the casts to the common
    // base class.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(parts.OpenIn), static_cast<QAbstractButton*>(parts.SaveIn),
             static_cast<QAbstractButton*>(parts.SaveOut), kindra::test::Part<QAbstractButton>(form, "FlowchartSaveSvg"),
             kindra::test::Part<QAbstractButton>(form, "FlowchartSavePng"), static_cast<QAbstractButton*>(parts.TraceSaveCsv)})
        button->click();
    for (const char* action : {"SavePdfInAction", "SavePdfOutAction", "OpenTaskAction"})
        form.findChild<QAction*>(QLatin1String(action))->trigger();
    // Then a program without a variable, whose name the trace's columns would show.
    parts.InMemo->setPlainText(QStringLiteral("var\nbegin\nend."));
    parts.Execute->click();
    // One name for each of the six buttons and three actions above. A command added there needs
    // its dialog's name here as well.
    for (const char* dialog : {"OpenDialogIn", "SaveDialogIn", "SaveDialogOut", "SaveDialogPdfIn", "SaveDialogPdfOut",
             "SaveDialogSvg", "SaveDialogPng", "SaveDialogTrace", "OpenDialogTask"})
        kindra::test::Part<kindra::TFileDialog>(form, dialog);
}

// Every text a person meets on `window` and the widgets in it (Qt's own file dialogs and
// dialog buttons aside, which Qt's translations speak for), in a fixed order, each
// named by where it stands.
QList<std::pair<QString, QString>> ShownTexts(QWidget& window)
{
    QList<std::pair<QString, QString>> texts;
    // Empty texts are left out, so a text that is empty in one language alone makes the lists
    // differ in length, which the caller compares before it pairs entries.
    const auto add = [&texts](const QObject& owner, const char* what, const QString& text) {
        if (!text.isEmpty())
            texts.push_back({QStringLiteral("%1 %2 %3").arg(owner.metaObject()->className(), owner.objectName(),
                                 QLatin1String(what)),
                text});
    };
    const auto addActions = [&](const QWidget& widget) {
        for (const QAction* action : widget.actions()) {
            add(*action, "text", action->text());
            // Unless set, an action's tooltip is its text without its key and dots.
            QString plain = action->text();
            // For an action reading "&Open..." this leaves "Open". A tooltip of just that adds
            // nothing and is not listed, while a tooltip with words of its own is.
            plain.remove(QLatin1String("...")).remove(QLatin1Char('&'));
            if (action->toolTip() != action->text() && action->toolTip() != plain)
                add(*action, "tooltip", action->toolTip());
        }
    };
    // The window goes first and then its descendants in the order of the object tree. Two windows
    // built by the same steps give the same order, which pairing by position depends on.
    QList<QWidget*> widgets {&window};
    widgets << window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        bool qts = false;
        // Climbs from the widget to the top of its parents. A button box is left out together with
        // its contents, but a file dialog or a tab bar hides only what lies inside it: the file
        // dialog itself stays in, so its title is listed.
        for (QWidget* up = widget; up != nullptr && !qts; up = up->parentWidget())
            qts = qobject_cast<QDialogButtonBox*>(up) != nullptr
                || (up != widget && (qobject_cast<QFileDialog*>(up) != nullptr || qobject_cast<QTabBar*>(up) != nullptr));
        if (qts)
            continue;
        if (widget->isWindow())
            add(*widget, "title", widget->windowTitle());
        add(*widget, "tooltip", widget->toolTip());
        add(*widget, "name", widget->accessibleName());
        add(*widget, "description", widget->accessibleDescription());
        addActions(*widget);
        // A tool button shows its action's text without its dots; the action's text is
        // among the texts.
        const auto* tool = qobject_cast<QToolButton*>(widget);
        // The icon text is by default the action's text without ampersand and dots, so "&Run..."
        // would appear here as "Run", a string that need not be a source text of the translation.
        const bool actionsText = tool != nullptr && tool->defaultAction() != nullptr
            && tool->text() == tool->defaultAction()->iconText();
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && !actionsText)
            add(*button, "text", button->text());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(*label, "text", label->text());
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            add(*box, "title", box->title());
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            add(*line, "placeholder", line->placeholderText());
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(*tabs, "tab", tabs->tabText(i));
        }
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                add(*list, "item", list->item(i)->text());
        }
        // The items of the combo box named FontFamily are kept out, so neither the pairing nor the
        // translation check sees them.
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && combo->objectName() != "FontFamily") {
            for (int i = 0; i < combo->count(); ++i)
                add(*combo, "item", combo->itemText(i));
        }
        if (auto* table = qobject_cast<QTableView*>(widget); table != nullptr && table->model() != nullptr) {
            const QAbstractItemModel& model = *table->model();
            // The hidden header is tested in the loop's condition, so a table without a visible
            // header adds no header texts.
            for (int column = 0; column < model.columnCount() && !table->horizontalHeader()->isHidden(); ++column)
                add(*table, "header", model.headerData(column, Qt::Horizontal).toString());
            // This grid keeps its captions as ordinary cells of row 0, where the header loop above
            // does not reach them.
            if (table->objectName() == QLatin1String("StringGrid1")) {
                for (int column = 0; column < model.columnCount(); ++column)
                    add(*table, "caption", model.index(0, column).data().toString());
            }
        }
    }
    return texts;
}

// The texts of the window's own menu, submenus included.
QStringList MenuTexts(TMainForm& form)
{
    auto* menus = form.findChild<kindra::TSettingsMenu*>(QStringLiteral("SettingsMenu"));
    // The unique_ptr takes over the built menu and deletes it on return; the texts are copied out
    // before that.
    const std::unique_ptr<QMenu> menu(menus->Build());
    QStringList texts;
    QList<QAction*> actions = menu->actions();
    // The list grows while it is walked, which is why the loop goes by index and asks for the size
    // each time: appending may move the elements and spoil iterators. Entries of a submenu come
    // after all entries of the level above.
    for (int i = 0; i < actions.size(); ++i) {
        if (QMenu* sub = actions[i]->menu())
            actions << sub->actions();
        // Entries without a text, such as plain separators, are passed over.
        if (!actions[i]->text().isEmpty())
            texts << actions[i]->text();
    }
    return texts;
}

// A window built in the language `code`, with Qt's translations and ours installed for
// it and taken away again at its end.
class TLanguageScope {
public:
    // QVERIFY2 returns from the constructor and not from the test, so after a failed install the
    // test is marked as failed but its body still runs on.
    explicit TLanguageScope(const QString& code)
    {
        QVERIFY2(kindra::InstallTranslation(*qApp, code), qPrintable(code));
    }
    ~TLanguageScope()
    {
        // Takes every translator that is a child of the application, not just those this object
        // installed. Scopes therefore must not overlap: the end of the inner one would strip the
        // language of the outer one. The list is a copy, so deleting while looping does not
        // disturb it.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

// Takes both branches of the if. By plain arithmetic a goes 3, 2, 1, 0 while b goes 0, 2 (0+2), 4
// (2*2), 8 (4*2), and the loop ends at a=0 with b=8.
const QStringList Countdown {"var", "a,b:dint", "begin", "a:=3", "b:=0", "repeat", "a:=a-1", "if", "a>1", "then", "b:=b+a",
    "else", "b:=b*2", "until", "a=0", "end."};
// Holds an assignment to an undeclared q among the declarations, a division by zero and a repeat
// with no until, so that checking and running it has something to report.
const QStringList Faulty {"var", "a:dint", "q:=1", "begin", "a:=5/0", "repeat", "end."};

} // namespace

// Qt Test runs each slot once per row made by the slot of the same name ending in _data. The name
// and type in QFETCH have to agree with the addColumn of that slot, or the test aborts at run
// time.
class TLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void theDesktopsLanguageIsFoundAsGettextFindsIt_data();
    void theDesktopsLanguageIsFoundAsGettextFindsIt();
    void theSettingChoosesAnotherLanguageOrEnglish_data();
    void theSettingChoosesAnotherLanguageOrEnglish();
    void everyTranslationIsCompleteWithTheSourcesPlaceholdersAndKeys_data();
    void everyTranslationIsCompleteWithTheSourcesPlaceholdersAndKeys();
    void everyTextOfTheWindowIsInItsLanguage_data();
    void everyTextOfTheWindowIsInItsLanguage();
    void watchingsBarsFitTheProgramPageInEveryLanguage_data();
    void watchingsBarsFitTheProgramPageInEveryLanguage();
    void anEnglishWindowIsTheLaidOutWindow_data();
    void anEnglishWindowIsTheLaidOutWindow();
    void logsAndSavedBytesAreTheSameInEveryLanguage();

private:
    // The log the window holds, and what each save wrote, after the same commands.
    QStringList Effects(const QString& code, const QString& folder);
};

// Qt Test calls this once before the other slots. The windows that tests build outside a
// TLanguageScope count as English on this condition.
void TLanguageTest::initTestCase()
{
    // No translation is installed before a test installs one.
    QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
}

void TLanguageTest::theDesktopsLanguageIsFoundAsGettextFindsIt_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QString>("language");
    const auto row = [](const char* name, const QStringList& environment, const char* language) {
        QTest::newRow(name) << environment << QString::fromLatin1(language);
    };
    row("nothing set: C", {}, "en");
    row("LANG alone", {"LANG=de_DE.UTF-8"}, "de");
    row("a language without a territory", {"LANG=ru"}, "ru");
    row("Brazil's Portuguese", {"LANG=pt_BR.UTF-8"}, "pt");
    row("a modifier", {"LANG=fr_FR@euro"}, "fr");
    row("LC_MESSAGES over LANG", {"LANG=de_DE.UTF-8", "LC_MESSAGES=es_ES.UTF-8"}, "es");
    row("LC_ALL over both", {"LANG=de_DE.UTF-8", "LC_MESSAGES=es_ES.UTF-8", "LC_ALL=ru_RU.UTF-8"}, "ru");
    row("an empty LC_ALL does not count", {"LANG=fr_FR.UTF-8", "LC_ALL="}, "fr");
    row("LANGUAGE first", {"LANG=de_DE.UTF-8", "LANGUAGE=fr:de"}, "fr");
    // The list is tried from left to right: eo and sv have no translation, and es_MX counts as es
    // once its territory is dropped.
    row("LANGUAGE's first with a translation", {"LANG=de_DE.UTF-8", "LANGUAGE=eo:sv:es_MX"}, "es");
    row("LANGUAGE without one: the locale's", {"LANG=de_DE.UTF-8", "LANGUAGE=eo:sv"}, "de");
    // English counts as found although it has no translation of its own. Were it skipped like eo
    // or sv, the answer here would be de.
    row("English in LANGUAGE wins over what follows", {"LANG=de_DE.UTF-8", "LANGUAGE=en_GB:de"}, "en");
    row("LANGUAGE does not count under C", {"LANGUAGE=fr", "LC_ALL=C"}, "en");
    row("nor under POSIX", {"LANGUAGE=fr", "LANG=POSIX"}, "en");
    row("nor under C.UTF-8", {"LANGUAGE=fr", "LANG=C.UTF-8"}, "en");
    row("a locale without a translation", {"LANG=ja_JP.UTF-8"}, "en");
    row("an English locale", {"LANG=en_US.UTF-8"}, "en");
}

void TLanguageTest::theDesktopsLanguageIsFoundAsGettextFindsIt()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    std::map<QString, QString> variables;
    // The name is what stands before the first equals sign and the value is all that follows it.
    // "LC_ALL=" gives an entry with an empty value, the case of one of the rows.
    for (const QString& entry : environment)
        variables[entry.section('=', 0, 0)] = entry.section('=', 1);
    // DesktopLanguage gets its variables through this function, so the rows decide the outcome and
    // not the environment the test is started in. A variable that is not in the row reads as a
    // null string.
    const auto read = [&variables](const char* name) {
        const auto found = variables.find(QLatin1String(name));
        return found == variables.end() ? QString() : found->second;
    };
    QCOMPARE(kindra::DesktopLanguage(read), language);
}

void TLanguageTest::theSettingChoosesAnotherLanguageOrEnglish_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("none: the desktop's") << "" << "de" << "de";
    QTest::newRow("another language") << "ru" << "de" << "ru";
    QTest::newRow("English on a German desktop") << "en" << "de" << "en";
    // An unknown setting falls back to the desktop's language and not to English; a French desktop
    // is used so that the two can be told apart.
    QTest::newRow("a language there is no translation for") << "xx" << "fr" << "fr";
}

void TLanguageTest::theSettingChoosesAnotherLanguageOrEnglish()
{
    QFETCH(QString, setting);
    QFETCH(QString, desktop);
    QFETCH(QString, chosen);
    QCOMPARE(kindra::ChosenLanguage(setting, desktop), chosen);
}

void TLanguageTest::everyTranslationIsCompleteWithTheSourcesPlaceholdersAndKeys_data()
{
    QTest::addColumn<QString>("code");
    for (const QString& code : Languages)
        QTest::newRow(qPrintable(code)) << code;
}

void TLanguageTest::everyTranslationIsCompleteWithTheSourcesPlaceholdersAndKeys()
{
    QFETCH(QString, code);
    const QList<TMessage> messages = ReadTranslation(code);
    // A file that yields few or no messages would pass the loop below with nothing to complain of.
    QVERIFY(messages.size() > 100);
    // Faults are gathered and reported together, so one run names all that is wrong in a language.
    QStringList faults;
    for (const TMessage& message : messages) {
        const QString where = message.Context + ": \"" + message.Source + "\"";
        if (!message.Finished)
            faults << where + " is unfinished";
        // Each numerus form is held to the source by itself, so a singular form cannot drop %n and
        // write the number as a word.
        for (const QString& translation : message.Translations) {
            if (translation.trimmed().isEmpty())
                faults << where + " has no translation";
            if (Placeholders(translation) != Placeholders(message.Source))
                faults << where + " has other placeholders: " + translation;
            // Only the number of marks has to agree; the letter may differ from the English one.
            if (Accelerators(translation) != Accelerators(message.Source))
                faults << where + " has another number of accelerators: " + translation;
            if (translation.count('\n') != message.Source.count('\n'))
                faults << where + " has another number of lines: " + translation;
            // Three dots and the single ellipsis character are tested apart, so a source ending in
            // one of them cannot be translated with the other.
            for (const char* ending : {"...", "\u2026"}) {
                if (message.Source.endsWith(QString::fromUtf8(ending)) != translation.endsWith(QString::fromUtf8(ending)))
                    faults << where + " does not end as its source: " + translation;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TLanguageTest::everyTextOfTheWindowIsInItsLanguage_data()
{
    // Both tests have the single column "code" and one row for each language, so the rows are made
    // in one place.
    everyTranslationIsCompleteWithTheSourcesPlaceholdersAndKeys_data();
}

void TLanguageTest::everyTextOfTheWindowIsInItsLanguage()
{
    QFETCH(QString, code);
    // Each English text the window shows and its translations, whatever their context.
    QMultiHash<QString, QString> translations;
    for (const TMessage& message : ReadTranslation(code)) {
        for (const QString& translation : message.Translations)
            translations.insert(message.Source, translation);
    }
    const auto translationsOf = [&translations](const QString& english) { return translations.values(english); };
    // A text with placeholders shows composed: each such source as a pattern, with the
    // patterns of its translations.
    const auto pattern = [](const QString& text) {
        // Has to stay the same expression as in Placeholders, which decides the sources that
        // become patterns.
        static const QRegularExpression placeholder(QStringLiteral("%(L?[1-9]|n)"));
        QString expression;
        qsizetype at = 0;
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // The text between placeholders is escaped and matches literally, while each
            // placeholder stands for one or more characters. Escapes aside, "Line %1 of %2"
            // becomes ^Line .+ of .+$.
            expression += QRegularExpression::escape(text.mid(at, match.capturedStart() - at)) + QStringLiteral(".+");
            at = match.capturedEnd();
        }
        // Adds what follows the last placeholder. The anchors make the pattern cover the whole
        // text, and the option lets a placeholder's value run over several lines.
        return QRegularExpression(QStringLiteral("^") + expression + QRegularExpression::escape(text.mid(at))
            + QStringLiteral("$"), QRegularExpression::DotMatchesEverythingOption);
    };
    QList<std::pair<QRegularExpression, QList<QRegularExpression>>> composed;
    // uniqueKeys names a source once, however many translations it has; keys would repeat it for
    // each of them.
    for (const QString& source : translations.uniqueKeys()) {
        if (Placeholders(source).isEmpty())
            continue;
        QList<QRegularExpression> forms;
        for (const QString& translation : translationsOf(source))
            forms << pattern(translation);
        composed.push_back({pattern(source), forms});
    }

    // Built and read before the language is installed, so its texts are the English sources.
    TMainForm english;
    MakeFileDialogs(english);
    QList<std::pair<QString, QString>> englishTexts = ShownTexts(english);
    QStringList englishMenu = MenuTexts(english);
    QList<std::pair<QString, QString>> translatedTexts;
    QStringList translatedMenu;
    QList<QStringList> fontDialogs; // the texts with keys of each font dialog
    {
        // Declared before the window so that it is destroyed after it. The texts are copied into
        // the lists outside this block and can be compared once both are gone.
        const TLanguageScope language(code);
        TMainForm translated;
        MakeFileDialogs(translated);
        translatedTexts = ShownTexts(translated);
        translatedMenu = MenuTexts(translated);
        for (const QDialog* dialog : translated.findChildren<QDialog*>()) {
            if (dialog->inherits("kindra::TFontDialog")) {
                QStringList texts;
                for (const QLabel* label : dialog->findChildren<QLabel*>())
                    texts << label->text();
                for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                    texts << button->text();
                // Texts without an ampersand have no key to clash and are dropped here.
                fontDialogs << texts.filter(QStringLiteral("&"));
            }
        }
    }
    // The key check at the end loops over these lists; without this count it would pass if no
    // dialog were found.
    QCOMPARE(fontDialogs.size(), 3);
    // The window's texts are counted before the menu's are added. With a single comparison at the
    // end, one text too many in the window could be made up for by one too few in the menu.
    QCOMPARE(translatedTexts.size(), englishTexts.size());
    for (int i = 0; i < englishMenu.size(); ++i)
        englishTexts.push_back({QStringLiteral("window menu"), englishMenu[i]});
    for (const QString& text : translatedMenu)
        translatedTexts.push_back({QStringLiteral("window menu"), text});
    QCOMPARE(translatedTexts.size(), englishTexts.size());

    // What the window shows untranslated: its name, the zoom buttons' signs and the
    // languages' own names.
    QStringList untranslated {"Kindra", "-", "+", "English"};
    for (const kindra::TLanguage& language : kindra::Translations())
        untranslated << QString::fromUtf8(language.Name);
    // Splits "Execute (F5)" into "Execute" and "F5". A text without a space and a closing pair of
    // brackets at its end does not match.
    static const QRegularExpression withKeys(QStringLiteral("^(.+) \\((.+)\\)$"));
    QStringList faults;
    // Counts the texts that were held against a translation; those on the untranslated list do not
    // add to it.
    int checked = 0;
    for (int i = 0; i < englishTexts.size(); ++i) {
        const auto& [where, text] = englishTexts[i];
        const QString& shown = translatedTexts[i].second;
        const QString fault = where + ": \"" + text + "\" shows as \"" + shown + "\"";
        // An exact source text is tried first, then a hint with keys, then the composed patterns,
        // and the untranslated list last. The first kind that fits decides, so a text that is
        // itself a source is never judged by a looser pattern.
        if (translations.contains(text)) {
            ++checked;
            if (!translationsOf(text).contains(shown))
                faults << fault;
            continue;
        }
        // A command's hint with its keys ("Execute (F5)"), its shortcut ("Shortcut:
        // F5"), the desktop's language with its name.
        const QRegularExpressionMatch hint = withKeys.match(text);
        if (hint.hasMatch() && translations.contains(hint.captured(1))) {
            ++checked;
            const QStringList starts = translationsOf(hint.captured(1));
            // Only the words before the bracket are compared, because the keys inside may be named
            // differently in another language.
            if (std::none_of(starts.begin(), starts.end(), [&](const QString& s) { return shown.startsWith(s + " ("); }))
                faults << fault;
            continue;
        }
        // A lambda captures no structured binding before C++20's rules as Clang 14 has them.
        const QString& englishText = text;
        const auto source = std::find_if(composed.begin(), composed.end(),
            [&englishText](const auto& entry) { return entry.first.match(englishText).hasMatch(); });
        if (source != composed.end()) {
            ++checked;
            if (std::none_of(source->second.begin(), source->second.end(),
                    [&shown](const QRegularExpression& form) { return form.match(shown).hasMatch(); }))
                faults << fault;
        } else if (!untranslated.contains(text)) {
            // Reached by a text that is neither a source nor on the untranslated list, such as one
            // written into the window without passing through translation.
            faults << where + ": \"" + text + "\" is no text of the translation";
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // Guards against a run in which nearly all texts end on the untranslated list and little is
    // really compared.
    QVERIFY2(checked > 150, qPrintable(QString::number(checked)));

    // No two entries of a menu, and no two controls of the font dialog, share a key.
    const auto unique = [&faults](const QString& where, const QStringList& texts) {
        QList<QChar> keys;
        for (const QString& text : texts) {
            const QChar key = Accelerator(text);
            // Texts without a key put a null character into the list too, so null is ruled out
            // first; otherwise two such texts would be reported as sharing a key.
            if (!key.isNull() && keys.contains(key))
                faults << where + ": two entries have the key " + key + ": " + texts.join(", ");
            keys << key;
        }
    };
    unique(QStringLiteral("the window menu"), translatedMenu.mid(0, 2) + translatedMenu.mid(translatedMenu.size() - 1));
    for (const QStringList& dialog : fontDialogs)
        unique(QStringLiteral("the font dialog"), dialog);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TLanguageTest::anEnglishWindowIsTheLaidOutWindow_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8";
}

void TLanguageTest::anEnglishWindowIsTheLaidOutWindow()
{
    QFETCH(QString, locale);
    // Answers only for LANG and gives an empty string for any other name, so the variables of the
    // desktop running the test play no part.
    const QString code = kindra::DesktopLanguage([&locale](const char* name) {
        return QLatin1String(name) == QLatin1String("LANG") ? locale : QString();
    });
    QCOMPARE(code, QStringLiteral("en"));
    TMainForm before;
    const TLanguageScope language(code);
    // English installs nothing: the window's own texts are what it shows.
    QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
    TMainForm form;
    // Compares the two windows pixel by pixel: one built before the English scope was entered, the
    // other inside it.
    QCOMPARE(form.grab().toImage(), before.grab().toImage());
    const Parts parts(form);
    QCOMPARE(QStringList({parts.PageControl1->tabText(0), parts.PageControl1->tabText(1), parts.PageControl1->tabText(2),
                 parts.PageControl1->tabText(3)}),
        QStringList({"Input Memo", "Output Memo", "Program", "Help"}));
    QCOMPARE(QStringList({parts.GroupBox1->title(), parts.GroupBox3->title(), parts.GroupBox5->title(),
                 parts.GroupBox4->title(), parts.GroupBox2->title()}),
        QStringList({"Input Memo", "Log Options", "Logo", "Watch", "Output Memo"}));
    QStringList items;
    for (int i = 0; i < parts.CheckListBox1->count(); ++i)
        items << parts.CheckListBox1->item(i)->text();
    // The texts are matched letter for letter, so a change of wording in the window has to be made
    // here too.
    QCOMPARE(items, QStringList({"Headers", "VAR-Section", "Appropriations", "Structrures", "Results"}));
    QCOMPARE(parts.CheckListBox2->item(0)->text(), QStringLiteral("Enable"));
    QCOMPARE(parts.ToolButton1->accessibleName(), QStringLiteral("Change logo"));
    const QAbstractItemModel& grid = *parts.StringGrid1->model();
    QCOMPARE(QStringList({grid.index(0, 0).data().toString(), grid.index(0, 1).data().toString(),
                 grid.index(0, 2).data().toString()}),
        QStringList({"Name", "Type", "Value"}));
    const struct {
        QToolButton* Button;
        const char* Hint;
    } hints[] = {{parts.NewIn, "New"}, {parts.OpenIn, "Open"}, {parts.SaveIn, "Save"}, {parts.PrintIn, "Print"},
        {parts.BackIn, "Background settings"}, {parts.FontIn, "Font settings"}, {parts.Clear, "Clear"},
        {parts.SaveOut, "Save"}, {parts.PrintOut, "Print"}, {parts.BackOut, "Background settings"},
        {parts.FontOut, "Font settings"}, {parts.Normalize, "Normalize"}, {parts.Check, "Syntax check"},
        {parts.Execute, "Execute"}, {parts.Step1, "Step-by-step"}, {parts.Step2, "Stop step-by-step"},
        {parts.Commands, "Commands"}, {parts.Errors, "Errors"}, {parts.About, "About"}};
    for (const auto& hint : hints)
        QCOMPARE(hint.Button->accessibleName(), QLatin1String(hint.Hint));
    QCOMPARE(form.windowTitle(), QStringLiteral("Kindra"));
}

// Returns entries of the form "label: value" in a fixed order. The caller reads entries 0, 2 and 3
// by position (execute, check and run, walk) and takes the label from before the first colon, so
// new effects belong at the end and labels must hold no colon.
QStringList TLanguageTest::Effects(const QString& code, const QString& folder)
{
    // Declared before the window so that the translators are removed only after the window is
    // destroyed.
    const TLanguageScope language(code);
    TMainForm form;
    QString answer;
    // Answers each dialog at once: a file dialog is accepted with the path in answer, any other
    // gets Ok. The path is captured by reference, so it has to be set before the button is
    // pressed. Both returns are int, as the lambda can have only one return type.
    form.SetDialogRunner([&answer](QDialog& dialog) {
        auto* files = qobject_cast<kindra::TFileDialog*>(&dialog);
        if (files == nullptr)
            return int {QMessageBox::Ok};
        files->selectFile(answer);
        files->done(QDialog::Accepted);
        return files->result();
    });
    const Parts parts(form);
    QStringList effects;
    const auto log = [&] {
        QStringList lines;
        for (int64_t n = 0; n < parts.OutMemo->LineCount(); ++n)
            lines << parts.OutMemo->Line(n);
        return lines.join('\n');
    };
    // Sets the path, presses the button and reads back what was written. Hex keeps every byte,
    // line ends included, comparable as text. "none" stands for a file that could not be opened,
    // while an empty file gives an empty value; the caller rejects both in the English run.
    const auto saved = [&](QAbstractButton& button, const QString& name) {
        answer = QDir(folder).filePath(name);
        button.click();
        QFile file(QDir(folder).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toHex()) : QStringLiteral("none");
    };
    parts.InMemo->setPlainText(Countdown.join('\n'));
    parts.Execute->click();
    // Row 0 of the grid holds the captions, so row 1, column 2 is the Value cell of the first row
    // below them.
    effects << "execute: " + log() << "grid: " + parts.StringGrid1->model()->index(1, 2).data().toString();
    parts.Clear->click();
    parts.InMemo->setPlainText(Faulty.join('\n'));
    parts.Check->click();
    parts.Execute->click();
    // The log is read once after both presses, so this entry covers the check and the run
    // together.
    effects << "check and run: " + log();
    parts.Clear->click();
    parts.InMemo->setPlainText(Countdown.join('\n'));
    int presses = 0;
    // The press comes before the test because a StepPos of 0 is taken for the end of the walk. The
    // limit of 200 presses keeps a walk that never comes back to 0 from hanging the test.
    do {
        parts.Step1->click();
        ++presses;
    } while (form.Interpreter().StepPos != 0 && presses < 200);
    effects << "walk: " + log();
    // Pressed before the log is saved, so a line it might add to the log would be part of the
    // bytes compared.
    parts.About->click();
    effects << "saved log: " + saved(*parts.SaveOut, "log.li") << "saved program: " + saved(*parts.SaveIn, "prog.kdf");
    parts.Trace->click();
    effects << "saved trace: " + saved(*parts.TraceSaveCsv, "trace.csv");
    parts.Flowchart->click();
    effects << "saved drawing: " + saved(*kindra::test::Part<QToolButton>(form, "FlowchartSaveSvg"), "chart.svg");
    return effects;
}

void TLanguageTest::watchingsBarsFitTheProgramPageInEveryLanguage_data()
{
    QTest::addColumn<QString>("code");
    // An empty code stands for English here: the test then makes no TLanguageScope at all.
    QTest::newRow("en") << QString();
    for (const QString& code : Languages)
        QTest::newRow(qPrintable(code)) << code;
}

// Run slowly's speed bar and predict mode's bar side by side on the Program page's tool
// bar, whose width is the laid-out window's: nothing hides behind its extension button.
void TLanguageTest::watchingsBarsFitTheProgramPageInEveryLanguage()
{
    QFETCH(QString, code);
    // The optional lets the English row go without a scope. It is declared before the window so as
    // to outlive it, and emplace builds the scope in place: a temporary would remove the
    // translators when destroyed.
    std::optional<TLanguageScope> language;
    if (!code.isEmpty())
        language.emplace(code);
    TMainForm form;
    form.show();
    // The positions read below are settled only once the window has been laid out on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Parts(form).InMemo->setPlainText(Countdown.join('\n'));
    QAction* runSlowly = form.findChild<QAction*>(QStringLiteral("RunSlowlyAction"));
    QVERIFY(runSlowly != nullptr);
    runSlowly->trigger();
    runSlowly->trigger(); // paused, the bar stays
    form.findChild<QToolButton*>(QStringLiteral("Predict"))->click();
    // Lets the layout requests posted by the clicks be handled before positions are read.
    QApplication::processEvents();
    QToolBar& bar = *Parts(form).ToolBar3;
    for (const char* name : {"SpeedBar", "PredictBar"}) {
        const QWidget* part = form.findChild<QWidget*>(QLatin1String(name));
        // right() is the last pixel inside the part, so with a bar 600 wide it may be 599 at most.
        // Positions are relative to the parent, so the comparison relies on both parts being
        // direct children of the tool bar.
        QVERIFY2(part->isVisible() && part->geometry().right() < bar.width(),
            qPrintable(QStringLiteral("%1 at %2..%3 of %4").arg(QLatin1String(name)).arg(part->x())
                    .arg(part->geometry().right()).arg(bar.width())));
    }
    // Qt's tool bar gives its extension button this object name and shows it when not all items
    // fit.
    QVERIFY(!bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))->isVisible());
}

void TLanguageTest::logsAndSavedBytesAreTheSameInEveryLanguage()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Each language saves into a folder of its own. In a shared one, a save that wrote nothing
    // would find the previous language's file and pass as equal.
    QVERIFY(QDir(folder.path()).mkdir("en"));
    const QStringList english = Effects(QStringLiteral("en"), folder.filePath("en"));
    // Makes sure the English run did real work before it becomes the measure for the others.
    QVERIFY2(english[0].contains("END OF LOG -> -1") && english[2].contains("#34") && english[3].contains("END OF LOG"),
        qPrintable(english.join('\n')));
    // A save that failed in every language would compare as equal, so missing and empty values are
    // rejected in the English run already.
    for (const QString& effect : english)
        QVERIFY2(!effect.endsWith(": none") && !effect.endsWith(": "), qPrintable(effect));
    for (const QString& code : Languages) {
        QVERIFY(QDir(folder.path()).mkdir(code));
        const QStringList translated = Effects(code, folder.filePath(code));
        // value gives an empty string past the end of the list, so a shorter result fails the
        // comparison instead of reading out of range. Only the label is printed, as the values may
        // be whole files in hex.
        for (int i = 0; i < english.size(); ++i)
            QVERIFY2(translated.value(i) == english[i], qPrintable(code + ": " + english[i].section(':', 0, 0)));
    }
}

// Supplies main with the QApplication that qApp refers to above. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TLanguageTest)
#include "LanguageTest.moc"
