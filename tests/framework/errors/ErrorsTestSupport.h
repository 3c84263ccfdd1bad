#pragma once

#include "framework/errors/ErrorReporter.h"
#include "framework/errors/MessageWindow.h"
#include "framework/errors/RuntimeErrorSource.h"
#include "tests/runtime/window/WindowTestSupport.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace tamberlo::testing {

// A runtime error the tests choose.
class FixedRuntimeError final : public RuntimeErrorSource {
public:
    std::int32_t code = 0;
    std::string text;
    std::string fileCode = "0";
    std::string fileText;

    std::int32_t errorCode() override { return code; }
    std::string errorText() override { return text; }
    std::string fileErrorCode() override { return fileCode; }
    std::string fileError() override { return fileText; }
};

// A started error manager on a headless screen. Raises run on a runtime thread of their own
// (as in a window procedure), so that the test can look at the box they show and answer it.
class ErrorsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        errors.Start(threadErrorStatuses());
    }

    void TearDown() override {
        WindowTest::TearDown();
        errors.Shutdown();
    }

    // Starts `body` on a new runtime thread and waits until it shows something or ends.
    void start(std::function<void()> body) {
        StartProcedure(std::move(body), 25000);
        settle();
    }

    // The box on screen as "[caption] [text] id:label,... default", or "none".
    std::string boxText() {
        auto box = screen.box();
        if (!box)
            return "none";
        std::string text = "[" + box->caption + "] [" + box->text + "]";
        for (const auto& button : box->buttons)
            text += " " + std::to_string(button.id) + ":" + button.label;
        return text + " " + std::to_string(box->defaultButton);
    }

    // The shown buttons from the right edge leftwards (control 100 first) as "number:label",
    // a "*" marking the default button.
    std::string buttons(std::uint32_t window) {
        std::string text;
        for (int control = FirstMessageButton; control < FirstMessageButton + 8; ++control) {
            if (!screen.visible(window, control))
                continue;
            auto data = screen.control(window, control);
            text += (text.empty() ? "" : " ") + std::to_string(control) + ":" +
                    screen.text(window, control) + (data->style.defaultButton ? "*" : "");
        }
        return text;
    }

    void answer(std::int32_t button) {
        if (auto box = screen.box())
            windowInput().userAnswersBox(box->id, button);
        settle();
    }

    ErrorReporter errors;
};

} // namespace tamberlo::testing
