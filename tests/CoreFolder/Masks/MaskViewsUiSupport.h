#pragma once

// The fixture of the mask views' UI tests: the QML harness with the Qt main
// dispatcher, since the controls debounce their writes on it.

#include "Platform/UI/QtMainDispatcher.h"
#include "TuCommon/MainDispatcher.h"
#include "support/QmlHarness.h"

#include "CoreFolder/Masks/ValueBinding.h"

#include <QGuiApplication>

#include <memory>

namespace velisto {

class MaskViewsUi : public test::QmlHarness {
protected:
    void SetUp() override {
        test::QmlHarness::SetUp();
        setMainDispatcher(std::make_shared<QtMainDispatcher>(&test::uiApplication()));
    }
    void TearDown() override {
        test::QmlHarness::TearDown();
        setMainDispatcher(nullptr);
    }
    // Ends a test that holds its view models on the stack: the views go
    // first, so their bindings never read a view model that is gone.
    void unload() {
        delete root();
        // The screen's items go by deferred deletion.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A binding over a local value, as the layer stack would hand one out.
template <class T>
ValueBinding<T> bindingTo(T& value) {
    return {[&value] { return value; }, [&value](const T& v) { value = v; }};
}

} // namespace velisto
