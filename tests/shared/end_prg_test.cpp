#include "shared/end_prg.h"

#include "dbf/error.h"
#include "form_driver.h"
#include "kit/guard.h"
#include "kit/start_loop.h"
#include "scripted_prompts.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The user action of a pass, run from the wait as a menu choice would be.
void choose(std::function<void()> action)
{
    QTimer::singleShot(0, [action = std::move(action)] { kit::runGuarded(action); });
}

TEST(StartLoop, TheLastEndPrgOfAWaitDecidesOnceTheFormsAreClosed)
{
    int gnfin = 3;
    kit::StartLoop loop(gnfin);
    QList<int> passes;
    bool registerStillOpenAfterHub = false;

    loop.run([&](int code) {
        passes.append(code);
        if (code == 3) {
            // Register opens the hub; the hub deletes its passport and ends the wait
            // with 1; the register stays usable and later sets its done flag.
            choose([&] {
                QDialog reg;
                testing_support::whenModal([&](QWidget*) {
                    QDialog hub(&reg);
                    testing_support::whenModal([&](QWidget*) {
                        shared::EndPRG(loop, 1);
                        hub.accept();
                    });
                    hub.exec();
                    gnfin = 2;
                    QTimer::singleShot(0, &reg, [&] {
                        registerStillOpenAfterHub = reg.isVisible();
                        reg.accept();
                    });
                });
                reg.exec();
            });
        } else if (code == 1) {
            choose([&] {
                shared::EndPRG(loop, 1);
                shared::EndPRG(loop, 0);
            });
        }
    });
    EXPECT_EQ(passes, (QList<int>{3, 1}));
    EXPECT_TRUE(registerStillOpenAfterHub);
    EXPECT_EQ(gnfin, 0);
}

TEST(StartLoop, AModalFormShownWithoutExecHoldsTheWait)
{
    int gnfin = 3;
    kit::StartLoop loop(gnfin);
    QDialog form;
    form.setModal(true);
    bool closedBeforeTheEnd = false;
    loop.run([&](int) {
        choose([&] {
            form.show();
            shared::EndPRG(loop, 0);
            // A few turns of the event loop later the user closes the form.
            QTimer::singleShot(0, [&] {
                QTimer::singleShot(0, [&] {
                    closedBeforeTheEnd = loop.waiting();
                    form.close();
                });
            });
        });
    });
    EXPECT_TRUE(closedBeforeTheEnd);
    EXPECT_FALSE(form.isVisible());
}

TEST(Guard, TurnsErrorsIntoAMessageNamingTheFile)
{
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge();
    EXPECT_FALSE(kit::runGuarded([] { throw dbf::Error(QStringLiteral("dbf/serv.dbf"), QStringLiteral("файл поврежден")); }));
    EXPECT_FALSE(kit::runGuarded([] { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(kit::runGuarded([] {}));

    const QList<QStringList> messages = prompts.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].join(u' ').contains(QStringLiteral("dbf/serv.dbf")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("файл поврежден")));
    EXPECT_TRUE(messages[1].contains(QStringLiteral("boom")));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral(" В Н И М А Н И Е "));
}

} // namespace
