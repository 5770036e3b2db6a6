#pragma once

#include "TuCommon/Binding.h"
#include "Views/FilterSliders/ToolPanelDescriptor.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velisto {

// A labelled pull-down menu over one option of a list (a colour space, a
// gamma): the title, the current option's name, an accent border while the
// selection differs from its default, and the offered entries with a check
// mark on the selected one. The selection lives behind the binding; choosing
// an entry writes it and reports onEdit(false), also for the entry already
// chosen. Made through menuColumn<Option>(); main thread only.
class ColorSpaceTransformMenuColumnModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its panel")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString selectionName READ selectionName NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged)
    Q_PROPERTY(bool differsFromDefault READ differsFromDefault NOTIFY selectionChanged)
    // Entries in menuContentList form.
    Q_PROPERTY(QVariantList menu READ menu CONSTANT)

public:
    struct Entry {
        std::string id;
        std::string displayName;
    };
    struct Config {
        QString title; // shown as given (the caller localises)
        std::vector<Entry> offered;
        std::function<std::string()> selectedId;
        std::function<void(const std::string&)> select;
        std::string defaultId;
        std::function<std::string(const std::string&)> displayName;
        std::function<void(bool)> onEdit;
    };

    explicit ColorSpaceTransformMenuColumnModel(Config config, QObject* parent = nullptr);

    QString title() const { return m_config.title; }
    QString selectionName() const;
    QString selectedId() const;
    bool differsFromDefault() const;
    QVariantList menu() const;
    std::vector<std::string> offeredIds() const;

    Q_INVOKABLE void choose(const QString& id);
    // The bound selection changed from outside.
    void refresh() { emit selectionChanged(); }

signals:
    void selectionChanged();

private:
    Config m_config;
};

// The column of an option type E: `available` offers exactly those options
// in their order (an empty list offers none); without it, every case.
template <class E>
ColorSpaceTransformMenuColumnModel::Config
menuColumn(QString title, Binding<E> selection, E defaultSelection, std::function<std::string(E)> displayName,
           std::function<void(bool)> onEdit, std::optional<std::vector<E>> available = std::nullopt) {
    std::vector<E> offered;
    if (available)
        offered = *available;
    else
        for (E option : allCases<E>())
            offered.push_back(option);
    ColorSpaceTransformMenuColumnModel::Config config;
    config.title = std::move(title);
    for (E option : offered)
        config.offered.push_back({rawValueText(option), displayName(option)});
    config.selectedId = [selection] { return rawValueText(selection.get()); };
    config.select = [selection](const std::string& id) {
        for (E option : allCases<E>())
            if (rawValueText(option) == id)
                selection.set(option);
    };
    config.defaultId = rawValueText(defaultSelection);
    config.displayName = [displayName](const std::string& id) {
        for (E option : allCases<E>())
            if (rawValueText(option) == id)
                return displayName(option);
        return std::string();
    };
    config.onEdit = std::move(onEdit);
    return config;
}

} // namespace velisto
