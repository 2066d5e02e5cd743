#pragma once

#include "platform/widgets/dialogseam.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

// Stands in for the user wherever the program waits for one (platform/widgets/dialogseam.h):
// answers modal windows by their type, the file-name questions, and takes note of the program's
// exits and of the programs it starts, which then go on as if the process had ended. A modal window
// nothing was scripted for is shown for real; a file-name question nothing was scripted for is
// cancelled. An answer given with next or whileShown that no window took fails the test. The
// previous answerer is put back when this one is destroyed.
class DialogAnswers final : public DialogSeam::Answerer
{
public:
    DialogAnswers()
        : m_previous(DialogSeam::setAnswerer(this))
    {
    }

    ~DialogAnswers() override
    {
        DialogSeam::setAnswerer(m_previous);
        for (const std::shared_ptr<Answer> &unused : m_next)
            ADD_FAILURE() << "no modal " << unused->type << " came to be answered";
    }

    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    // Answers the next modal window of type T instead of showing it. `answer` gets the window,
    // filled as it would be shown, and returns its modal result; one that returns nothing leaves
    // the window's own result (Rejected unless the answer accepted it).
    template<typename T, typename F>
    void next(F answer)
    {
        m_next.push_back(instead<T>(std::move(answer)));
    }

    // Answers every modal window of type T from now on, as next does; an earlier answer for T
    // is replaced.
    template<typename T, typename F>
    void every(F answer)
    {
        std::shared_ptr<Answer> a = instead<T>(std::move(answer));
        for (std::shared_ptr<Answer> &old : m_every) {
            if (old->key == a->key) {
                old = std::move(a);
                return;
            }
        }
        m_every.push_back(std::move(a));
    }

    // Shows the next modal window of type T for real and acts in it, as the user would, once it
    // is up and active; what `act` does is what ends it.
    template<typename T>
    void whileShown(std::function<void(T &)> act)
    {
        auto a = answerFor<T>();
        a->run = [act = std::move(act)](QDialog &dialog) -> std::optional<int> {
            auto *window = static_cast<T *>(&dialog);
            auto *timer = new QTimer(window);
            auto left = std::make_shared<int>(500);
            QObject::connect(timer, &QTimer::timeout, timer, [=] {
                if (QApplication::activeWindow() != window && --*left > 0)
                    return;
                timer->stop();
                timer->deleteLater();
                act(*window);
            });
            timer->start(10);
            return std::nullopt;
        };
        m_next.push_back(std::move(a));
    }

    // The name the next file-name question is answered with; empty cancels it.
    void nextFileName(const QString &name) { m_fileNames.push_back(name); }
    // The captions of the file-name questions asked so far.
    QStringList fileQuestions() const { return m_fileQuestions; }

    // The exit codes the program ended with, in order.
    QList<int> exits() const { return m_exits; }
    // The programs and files it started.
    QStringList launched() const { return m_launched; }

    // Forgets the file-name questions, exits and starts noted so far; the answers stay.
    void clearNotes()
    {
        m_fileQuestions.clear();
        m_exits.clear();
        m_launched.clear();
    }

    std::optional<int> runModal(QDialog &dialog) override
    {
        // The answer runs outside the lists: it may script the next windows itself.
        for (auto it = m_next.begin(); it != m_next.end(); ++it) {
            if ((*it)->matches(dialog)) {
                const std::shared_ptr<Answer> answer = *it;
                m_next.erase(it);
                return answer->run(dialog);
            }
        }
        for (auto it = m_every.rbegin(); it != m_every.rend(); ++it) {
            if ((*it)->matches(dialog)) {
                const std::shared_ptr<Answer> answer = *it;
                return answer->run(dialog);
            }
        }
        return std::nullopt;
    }

    std::optional<QString> saveFileName(QWidget *, const QString &caption, const QString &) override
    {
        m_fileQuestions.append(caption);
        if (m_fileNames.empty())
            return QString();
        const QString name = m_fileNames.front();
        m_fileNames.pop_front();
        return name;
    }

    bool exitNow(int exitCode) override
    {
        m_exits.append(exitCode);
        return true;
    }

    bool launch(const QString &path) override
    {
        m_launched.append(path);
        return true;
    }

private:
    struct Answer
    {
        const char *type = nullptr;
        std::type_index key = typeid(void);
        std::function<bool(QDialog &dialog)> matches;
        // Nothing: the window is shown for real.
        std::function<std::optional<int>(QDialog &dialog)> run;
    };

    template<typename T>
    static std::shared_ptr<Answer> answerFor()
    {
        auto a = std::make_shared<Answer>();
        a->type = T::staticMetaObject.className();
        a->key = typeid(T);
        a->matches = [](QDialog &dialog) {
            if constexpr (std::is_same_v<T, QDialog>)
                return true;
            else
                return dynamic_cast<T *>(&dialog) != nullptr;
        };
        return a;
    }

    template<typename T, typename F>
    static std::shared_ptr<Answer> instead(F answer)
    {
        std::shared_ptr<Answer> a = answerFor<T>();
        a->run = [answer = std::move(answer)](QDialog &dialog) mutable -> std::optional<int> {
            auto &window = static_cast<T &>(dialog);
            if constexpr (std::is_void_v<std::invoke_result_t<F &, T &>>) {
                answer(window);
                return window.result();
            } else {
                return int(answer(window));
            }
        };
        return a;
    }

    DialogSeam::Answerer *m_previous = nullptr;
    std::vector<std::shared_ptr<Answer>> m_next;
    std::vector<std::shared_ptr<Answer>> m_every;
    std::deque<QString> m_fileNames;
    QStringList m_fileQuestions;
    QList<int> m_exits;
    QStringList m_launched;
};
