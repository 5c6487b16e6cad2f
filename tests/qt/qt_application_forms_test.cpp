// Every window table of the program builds into widgets without complaint, and its controls are
// found by name.
#include <gtest/gtest.h>

#include <QWidget>

#include "qt/qt_test_support.h"
#include "ui/forms/forms.h"
#include "ui/qt/qt_ui.h"

namespace zm::test {
namespace {

TEST(QtApplicationForms, EveryTableBuildsAndEveryControlResolves) {
    EventRouter router;
    QtUi ui{router};
    const std::vector<FormDef> forms = AllForms();
    // Duplicate names, unknown parents and menu entries outside a menu are reported on stderr.
    testing::internal::CaptureStderr();
    ui.createForms(forms);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (const FormDef& f : forms) {
        QWidget* window = ui.formWidget(f.name);
        ASSERT_NE(window, nullptr) << f.name;
        EXPECT_EQ(ui.registry().text(f.name, f.name), f.caption);
        for (const ControlDef& c : f.controls) {
            QObject* o = ui.controlObject(f.name, c.name);
            EXPECT_NE(o, nullptr) << f.name << " " << c.name;
            if (o) {
                EXPECT_EQ(window->findChild<QObject*>(c.name), o) << f.name << " " << c.name;
            }
        }
    }
}

}  // namespace
}  // namespace zm::test
