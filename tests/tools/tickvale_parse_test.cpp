/*
 * Runs the command-line parser as a separate process and checks its output and exit code. One test
 * sends JSON requests line by line and compares the answers in order; the other looks at the
 * report of the bench mode.
 */
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
  QStringList out;
  QString err;
  int exitCode;
};

ToolRun runTool(const QStringList& arguments, const QByteArray& input) {
  QProcess tool;
  tool.start(QStringLiteral(TICKVALE_PARSE_PATH), arguments);
  EXPECT_TRUE(tool.waitForStarted(10000));
  tool.write(input);
  // Closing the channel signals the end of input; a tool that reads to the end would otherwise
  // wait until the timeout.
  tool.closeWriteChannel();
  EXPECT_TRUE(tool.waitForFinished(30000));
  return {QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
          QString::fromUtf8(tool.readAllStandardError()), tool.exitCode()};
}

TEST(TickvaleParseTest, AnswersOneLinePerRequestInOrder) {
  const QByteArray input =
      R"({"now": "2026-12-16T10:00:00", "lang": "ru", "morningHour": 9, "text": "купить хлеб завтра в 7"})"
      "\n"
      R"({"now": "2026-12-16T10:00:00", "lang": "en", "morningHour": 9, "text": "buy \"milk\""})"
      "\n\n"
      R"({"now": "2026-12-16T10:00:00", "lang": "xx", "text": "tomorrow"})"
      "\n"
      "not json\n"
      R"({"now": "2026-12-16T10:00:00", "lang": "fr", "morningHour": 8, "text": "appeler \"Léa\" demain"})"
      "\n";
  const ToolRun run = runTool({}, input);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            (QStringList{
                QStringLiteral(R"({"title": "купить хлеб", "due": "2026-12-17T07:00:00"})"),
                QStringLiteral("null"),
                QStringLiteral("null"),
                QStringLiteral("null"),
                QStringLiteral(R"({"title": "appeler \"Léa\"", "due": "2026-12-17T08:00:00"})"),
            }));
  EXPECT_TRUE(run.err.contains(QStringLiteral("line 4: \"lang\"")));
  EXPECT_TRUE(run.err.contains(QStringLiteral("line 5: not a JSON object")));
}

TEST(TickvaleParseTest, BenchModeReportsSpeedAndLatency) {
  const ToolRun run = runTool(
      {QStringLiteral("--bench"), QStringLiteral("0.3")},
      R"({"now": "2026-12-16T10:00:00", "lang": "en", "morningHour": 9, "text": "call Bob at 5pm"})"
      "\n");
  EXPECT_EQ(run.exitCode, 0);
  const QString report = run.out.join(u'\n');
  for (const char* field : {"parses/s: ", "p50: ", "p99: "}) {
    EXPECT_TRUE(report.contains(QLatin1String(field))) << field << report.toStdString();
  }
  // A bench argument that is not a number must fail the run.
  EXPECT_NE(runTool({QStringLiteral("--bench"), QStringLiteral("soon")}, {}).exitCode, 0);
}

}  // namespace
