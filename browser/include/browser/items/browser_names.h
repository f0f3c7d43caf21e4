// The name object of a browser item: the whole path, split once into extension, file name and
// folder, and the target when the file is a shortcut. Paths use "/"; an item drawn from a
// picture of the program's resources has the empty name, all of whose parts are empty.
#pragma once

#include <string>

class CBrowserName {
public:
    explicit CBrowserName(std::string name) : m_strName(std::move(name)) {}
    virtual ~CBrowserName() = default;

    virtual char GetPathSeparator() const { return '/'; }
    virtual char GetExtensionSeparator() const { return '.'; }
    virtual const std::string &GetExtension() const = 0;
    virtual const std::string &GetFileName() const = 0;
    virtual const std::string &GetFolderName() const = 0;
    std::string GetFullName() const { return m_strName; }
    const std::string &GetFullNameRef() const { return m_strName; }
    // The shortcut's target, or the name itself when it is no shortcut or a broken one.
    std::string GetResolvedName(int flag) const;
    virtual const std::string &GetFilePath() const = 0;

protected:
    std::string m_strName;
};

class CBrowserFileName : public CBrowserName {
public:
    // With make_absolute, a bare name of an existing entry of the current folder becomes its
    // absolute path.
    CBrowserFileName(const std::string &path, bool make_absolute);
    const std::string &GetExtension() const override { return m_strExtension; }
    const std::string &GetFileName() const override { return m_strFileName; }
    const std::string &GetFolderName() const override { return m_strFolder; }
    const std::string &GetFilePath() const override { return m_strName; }

private:
    std::string m_strExtension, m_strFileName, m_strFolder;
};

class CBrowserEmptyName : public CBrowserName {
public:
    CBrowserEmptyName() : CBrowserName(std::string()) {}
    const std::string &GetExtension() const override { return Empty(); }
    const std::string &GetFileName() const override { return Empty(); }
    const std::string &GetFolderName() const override { return Empty(); }
    const std::string &GetFilePath() const override { return Empty(); }

private:
    static const std::string &Empty();
};
