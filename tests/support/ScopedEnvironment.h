#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets the variables for its lifetime, a value of nullopt clearing one, and then puts back what
// was there, an unset variable unset again.
class ScopedEnvironment
{
public:
    using Variables = std::vector<std::pair<std::string, std::optional<std::string>>>;

    explicit ScopedEnvironment(const Variables& variables)
    {
        for (const auto& [name, value] : variables) {
            const char* old = std::getenv(name.c_str());
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Set(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            Set(name, value);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value)
    {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    Variables m_saved;
};
