// The script format, the transcript format and the scripted dialogs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "child_process.h"
#include "tests/support/temp_dir.h"
#include "ui/script.h"

namespace {

using testsupport::readBytes;
using testsupport::TempDir;

// One script line with the verb, name and text it should parse to; an empty verb marks a line that
// lacks its verb's form.
struct ParseCase {
  std::string line;
  std::string verb, name, text;
};

TEST(ScriptParse, EachLineFormsOneAction) {
  // The cases show the layout: press, set and key take a name; answer keeps everything after the
  // first separating space, trailing spaces included; set turns a literal backslash-n into a
  // newline; an unknown verb is kept with the rest of the line as its text.
  const std::vector<ParseCase> cases = {
      {"press Command6", "press", "Command6", ""},
      {"press ML(5)  ", "press", "ML(5)", ""},
      {"  button OK", "button", "OK", ""},
      {"answer 12", "answer", "", "12"},
      {"answer", "answer", "", ""},
      {"answer  两个 空格 ", "answer", "", " 两个 空格 "},
      {"cancel", "cancel", "", ""},
      {"close", "close", "", ""},
      {"set Text2 第一行\\n第二行", "set", "Text2", "第一行\n第二行"},
      {"set KH(3)", "set", "KH(3)", ""},
      {"key KH(3) Enter", "key", "KH(3)", "Enter"},
      {"key Text2  ", "key", "Text2", " "},
      {"key YH ,", "key", "YH", ","},
      {"frobnicate x y", "frobnicate", "", "x y"},
      // Lines that do not have their verb's form.
      {"press", "", "", ""},
      {"cancel now", "", "", ""},
      {"close it", "", "", ""},
      {"key KH(3)", "", "KH(3)", ""},
      {"set", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto actions = ui::parseScript(c.line);
    // Every non-blank line, malformed or not, yields exactly one action, which keeps the raw line
    // as its source.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].verb, c.verb);
    EXPECT_EQ(actions[0].name, c.name);
    EXPECT_EQ(actions[0].text, c.text);
    EXPECT_EQ(actions[0].source, c.line);
  }
}

TEST(ScriptParse, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
  // The input starts with a UTF-8 byte order mark, which must not stick to the first verb; CR LF
  // and LF both end lines.
  const auto actions =
      ui::parseScript("\xEF\xBB\xBFpress Command1\r\n\r\n# a comment\n   \t\n  # indented\nanswer K1\r\nclose");
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].verb, "press");
  EXPECT_EQ(actions[0].name, "Command1");
  EXPECT_EQ(actions[0].line, 1);
  EXPECT_EQ(actions[1].text, "K1");  // the CR is not part of the answer
  EXPECT_EQ(actions[1].line, 6);
  EXPECT_EQ(actions[2].verb, "close");
  EXPECT_EQ(actions[2].line, 7);
}

TEST(Transcript, EscapesLineBreaksAndTabs) {
  // CR LF, a lone CR and a lone LF each become a literal backslash-n, and a tab becomes a space,
  // so a record stays on one line with tab-separated fields; backslashes pass through unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"错误类型为 53 错误语句 0", "错误类型为 53 错误语句 0"},
      {"a\r\nb", "a\\nb"},
      {"a\rb\nc", "a\\nb\\nc"},
      {"\n\r\n\r", "\\n\\n\\n"},
      {"a\tb", "a b"},
      {"C:\\data\\", "C:\\data\\"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(ui::Transcript::escapeField(text), escaped) << text;

  TempDir dir;
  ui::Transcript transcript(dir.file("t.txt"));
  transcript.event({"message", "标题", "多\r\n行"});
  transcript.event({"beep"});
  // Each event is written as its escaped fields joined by tabs and ended by LF.
  EXPECT_EQ(readBytes(dir.file("t.txt")), "message\t标题\t多\\n行\nbeep\n");
  ui::Transcript none("");
  none.event({"beep"});  // no file, no failure
}

// A session over `script` whose failures throw, with its transcript in `dir`.
struct Scripted {
  // session is declared before dialogs, so it is built first; dialogs is constructed from it.
  Scripted(const TempDir& dir, const std::string& script)
      : session(ui::parseScript(script), dir.file("transcript.txt")), dialogs(session, dir.path()) {
    // The application name is the title recorded for a message box shown without one, as the
    // transcript's Conetrak line shows.
    ui::setApplicationName("Conetrak");
    // Throwing from the fail hook turns a script error into a catchable exception instead of a
    // process exit with a status.
    session.setFailHook([](int status) { throw ui::ScriptFailure("status " + std::to_string(status)); });
  }
  ui::ScriptSession session;
  ui::ScriptedDialogs dialogs;
};

TEST(ScriptedDialogs, AnswersBoxesInScriptOrderAndRecordsThem) {
  TempDir dir;
  Scripted s(dir,
             "answer K12\n"
             "cancel\n"
             "answer\n"
             "button OK\n"
             "button No\n"
             "button Retry\n");
  EXPECT_EQ(s.dialogs.inputBox("请输入孔号", "输入孔号", "K1"), "K12");
  EXPECT_EQ(s.dialogs.inputBox("请输入层号", "输入层号", "2"), "");
  EXPECT_EQ(s.dialogs.inputBox("统计哪个区{A  }[0-全部统计]", "分区统计", "0"), "");
  s.dialogs.message("没有单孔数据!");
  EXPECT_EQ(s.dialogs.messageBox("文件a.xlsx已存在，是否替换？", ui::Buttons::YesNo, ui::Icon::Question,
                                 std::string("报表")),
            ui::Button::No);
  EXPECT_EQ(s.dialogs.messageBox("数据盘坏了！\r\n换块好盘", ui::Buttons::RetryCancel, ui::Icon::Critical,
                                 std::string("")),
            ui::Button::Retry);
  s.dialogs.beep();
  s.dialogs.openDocument("/tmp/报表 1.docx");
  // Every scripted action was consumed by a dialog.
  EXPECT_TRUE(s.session.empty());
  // An input record holds title, prompt, default and answer; a cancel is recorded as <cancel> but
  // returned as "". A title of "" is kept empty, unlike a missing title, which falls back to the
  // application name.
  EXPECT_EQ(readBytes(dir.file("transcript.txt")),
            "input\t输入孔号\t请输入孔号\tK1\tK12\n"
            "input\t输入层号\t请输入层号\t2\t<cancel>\n"
            "input\t分区统计\t统计哪个区{A  }[0-全部统计]\t0\t\n"
            "message\tConetrak\tnone\tOK\t没有单孔数据!\tOK\n"
            "message\t报表\tquestion\tYesNo\t文件a.xlsx已存在，是否替换？\tNo\n"
            "message\t\tcritical\tRetryCancel\t数据盘坏了！\\n换块好盘\tRetry\n"
            "beep\n"
            "open\t/tmp/报表 1.docx\n");
}

TEST(ScriptedDialogs, TheCancellableInputBoxTellsCancelFromAnEmptyAnswer) {
  TempDir dir;
  Scripted s(dir, "cancel\nanswer\nanswer 2\n");
  // Unlike inputBox, this form returns nullopt for a cancel and "" for a bare answer, so the two
  // can be told apart.
  EXPECT_EQ(s.dialogs.inputBoxOrCancel("[1-不考虑 2-考虑]", "平场标高", "1"), std::nullopt);
  EXPECT_EQ(s.dialogs.inputBoxOrCancel("[1-不考虑 2-考虑]", "平场标高", "1"), std::optional<std::string>(""));
  EXPECT_EQ(s.dialogs.inputBoxOrCancel("[1-不考虑 2-考虑]", "平场标高", "1"), std::optional<std::string>("2"));
  EXPECT_EQ(readBytes(dir.file("transcript.txt")),
            "input\t平场标高\t[1-不考虑 2-考虑]\t1\t<cancel>\n"
            "input\t平场标高\t[1-不考虑 2-考虑]\t1\t\n"
            "input\t平场标高\t[1-不考虑 2-考虑]\t1\t2\n");
}

TEST(ScriptedDialogs, AnActionThatDoesNotFitTheBoxIsAScriptError) {
  struct Case {
    std::string script;
    bool inputBox;  // else an OK/Cancel message box without a title
    std::string error;
  };
  const std::string input = "answer|cancel for input box \"输入孔号\" \"请输入孔号\"";
  const std::string message = "button OK|Cancel for message box \"Conetrak\" \"继续？\"";
  // Each error record names the accepted actions, the box's title and prompt, and the offending
  // line or end of script; button names are case-sensitive, so "button ok" is refused.
  const std::vector<Case> cases = {
      {"button OK", true, input + "\tbutton OK"},
      {"press Command3", true, input + "\tpress Command3"},
      {"", true, input + "\tend of script"},
      {"cancel now", true, input + "\tcancel now"},
      {"answer 1", false, message + "\tanswer 1"},
      {"button Yes", false, message + "\tbutton Yes"},
      {"button ok", false, message + "\tbutton ok"},
      {"# only a comment", false, message + "\tend of script"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // A fresh folder for each case, so each transcript holds only that case's error record.
    TempDir dir;
    Scripted s(dir, c.script);
    if (c.inputBox)
      EXPECT_THROW(s.dialogs.inputBox("请输入孔号", "输入孔号", "K1"), ui::ScriptFailure);
    else
      EXPECT_THROW(s.dialogs.messageBox("继续？", ui::Buttons::OkCancel, ui::Icon::None, std::nullopt),
                   ui::ScriptFailure);
    EXPECT_EQ(readBytes(dir.file("transcript.txt")), "script-error\t" + c.error + "\n");
  }
}

TEST(ScriptSession, ComesFromTheEnvironment) {
  TempDir dir;
  testsupport::writeBytes(dir.file("script.txt"), "press Command1\nanswer 3\n");
  unsetenv("UI_SCRIPT");
  // Without UI_SCRIPT there is no session.
  EXPECT_EQ(ui::ScriptSession::fromEnvironment(), nullptr);
  setenv("UI_SCRIPT", dir.file("script.txt").c_str(), 1);
  setenv("UI_TRANSCRIPT", dir.file("transcript.txt").c_str(), 1);
  auto session = ui::ScriptSession::fromEnvironment();
  // The variables are unset at once so that later tests do not see them; the session keeps working
  // after that.
  unsetenv("UI_SCRIPT");
  unsetenv("UI_TRANSCRIPT");
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->take().name, "Command1");
  EXPECT_EQ(session->take().text, "3");
  EXPECT_TRUE(session->empty());
  session->recordExit(0);
  EXPECT_EQ(readBytes(dir.file("transcript.txt")), "exit\t0\n");
}

TEST(ScriptSession, AScriptThatCannotBeReadEndsTheRunWithStatus3) {
  TempDir dir;
  // Run in a child, because an unreadable script ends the process with status 3 rather than
  // returning.
  const int status = uitest::runInChild([&] {
    setenv("UI_SCRIPT", dir.file("missing.txt").c_str(), 1);
    setenv("UI_TRANSCRIPT", dir.file("transcript.txt").c_str(), 1);
    ui::ScriptSession::fromEnvironment();
    return 0;
  });
  EXPECT_EQ(status, 3);
  // The failure is recorded first, then the exit with its status.
  EXPECT_EQ(readBytes(dir.file("transcript.txt")),
            "script-error\ta readable script\t" + dir.file("missing.txt") + "\nexit\t3\n");
}

}  // namespace
