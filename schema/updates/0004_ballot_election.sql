-- Version 4: every ballot records the election it was cast in (see schema/10_evote.sql).
-- Ballots stored before stay NULL: they belong to no open election and are never counted.
ALTER TABLE vote_phmj_pemilihan ADD COLUMN IF NOT EXISTS no_validasi INT NULL DEFAULT NULL AFTER jabatan;
ALTER TABLE vote_phmj_pemilihan ADD INDEX IF NOT EXISTS idx_vote_pemilihan_validasi (no_validasi, jabatan, nimp);
