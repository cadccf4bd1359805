// The shipped Russian catalog as the program uses it: loaded by the toolkit
// from data/resources, it translates interface texts, picks the right plural
// form and reaches the interpreter's messages, whichever way each is made.
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include "interpreter/environmentsimple.h"
#include "interpreter/executorview.h"
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/messages.h"

namespace {

// Converts to UTF-8 so the results compare with the UTF-8 literals below.
std::string Utf8(const wxString& s)
{
    return s.utf8_string();
}

class CatalogTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The lookup prefix must be registered before AddCatalog, which searches under it for
        // ru/messages.mo. wxTranslations::Set takes ownership of the object.
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(BRELVO_SOURCE_DATA_DIR "/resources");
        auto* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->SetLanguage(wxLANGUAGE_RUSSIAN);
        // The result is kept so that each test fails with one clear message instead of comparing
        // English texts.
        loaded_ = translations->AddCatalog("messages");
    }
    static void TearDownTestSuite()
    {
        // The interpreter's translator is removed before the translations object is released by
        // Set(nullptr), so no later message looks up a deleted catalog.
        Interpreter::set_translator(nullptr);
        wxTranslations::Set(nullptr);
    }
    // An assertion in SetUp stops the test body when the catalog did not load.
    void SetUp() override { ASSERT_TRUE(loaded_) << "data/resources/ru/messages.mo did not load"; }

private:
    static bool loaded_;
};
bool CatalogTest::loaded_ = false;

TEST_F(CatalogTest, TranslatesInterfaceTextsKeepingTheirMargins)
{
    EXPECT_EQ(Utf8(_("Checking completed with no error")), "Проверка завершена без ошибок");
    EXPECT_EQ(Utf8(_(" Error! ")), " Ошибка! ");
    // The format is translated first and filled in afterwards, so the number lands inside the
    // Russian text.
    EXPECT_EQ(Utf8(wxString::Format(_("Line %d: "), 12)), "Строка 12: ");
    EXPECT_EQ(Utf8(_("&File")), "&Файл");
    // Leading and trailing spaces, the & mnemonic and the tab-separated accelerator all pass
    // through the translation unchanged.
    EXPECT_EQ(Utf8(_("Save\tCtrl+S")), "Сохранить\tCtrl+S");
    // A text the catalog does not know stays English.
    EXPECT_EQ(Utf8(_("Not a key of the catalog")), "Not a key of the catalog");
}

TEST_F(CatalogTest, PicksTheRussianPluralForm)
{
    const struct {
        int n;
        const char* expected;
    } cases[] = {
        {1, "1 ошибка."},   {2, "2 ошибки."},     {4, "4 ошибки."},     {5, "5 ошибок."},
        {11, "11 ошибок."}, {12, "12 ошибок."},   {21, "21 ошибка."},   {22, "22 ошибки."},
        {0, "0 ошибок."},   {111, "111 ошибок."}, {101, "101 ошибка."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(wxString::Format(wxPLURAL("%d error.", "%d errors.", c.n), c.n)), c.expected) << "n = " << c.n;
    EXPECT_EQ(Utf8(wxString::Format(wxPLURAL("There is %d error.", "There are %d errors.", 3), 3)),
              "Обнаружено 3 ошибки.");
}

// The interpreter's texts through the catalog, as the program installs it.
const char* FromCatalog(const char* english)
{
    // The cache owns the translated strings, so the char pointers handed to the interpreter stay
    // valid after this function returns. std::map nodes do not move when later keys are inserted.
    static std::map<std::string, std::string> cache;
    auto found = cache.find(english);
    if (found == cache.end())
        found = cache.emplace(english, Utf8(wxGetTranslation(wxString::FromUTF8(english)))).first;
    return found->second.c_str();
}

class RecordingLogger : public Interpreter::ILogger {
public:
    void log_message(int, int line, const char* text) override
    {
        // The line number is put in front of each text, so an expected entry can pin which line
        // produced it. The first argument is not used.
        messages.push_back(std::to_string(line) + ": " + text);
    }
    int get_error_count() override { return 0; }
    std::vector<std::string> messages;
};

TEST_F(CatalogTest, InterpreterMessagesComeTranslatedAndFilledIn)
{
    // One line per way a message is made: a parser error, a block result,
    // an executor's own text, a message taken from a table, a line warning
    // and a run warning.
    const char* program = "G12\n"
                          "G1 X1\n"
                          "G1 X2 F0.5\n"
                          "G81 X1 Y1 R1 F100\n"
                          "X3 (unclosed\n";
    // mkstemp replaces the XXXXXX and creates the file, because the interpreter reads its program
    // from a path.
    char path[] = "/tmp/brelvo-catalog-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, program, strlen(program)), ssize_t(strlen(program)));
    close(fd);

    Interpreter::set_translator(&FromCatalog);
    RecordingLogger logger;
    {
        Interpreter::EnvironmentSimple environment;
        Interpreter::ExecutorView executor(&logger, 200, 400);
        Interpreter::GCodeInterpreter interpreter(&environment, &executor, &logger);
        ASSERT_TRUE(interpreter.open_file(path));
        interpreter.execute_file();
    }
    Interpreter::set_translator(nullptr);
    unlink(path);

    // The feed warning is logged with line -1 and carries "Строка 3: " inside its text. The last
    // entry has no number, so it matches anywhere in a message.
    for (const char* expected : {
             "1: Неизвестный G-код: G12",
             "2: Рабочее перемещение с нулевой подачей невозможно",
             "-1: Строка 3: Ошибочное значение подачи 0.5",
             "4: В постоянном цикле в плоскости XY не задано значение Z",
             "5: Незакрытый комментарий",
             "Нет команды конца программы",
         }) {
        bool found = false;
        // A substring search makes the order and any extra messages irrelevant.
        for (const std::string& message : logger.messages)
            found = found || message.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << "missing: " << expected << "\nin:\n" << testing::PrintToString(logger.messages);
    }
}

} // namespace
