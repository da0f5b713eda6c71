-- Members whose picker-visible data changed: number, composed name, sector, status,
-- baptism or confirmation, or who were added or deleted. A workstation keeps the living
-- members' names in memory for its member picker and reads only the changes since its
-- last look (ids above the last one it saw); the member's current row says what became
-- of it, a missing row that it was deleted.
--
-- Ids are handed out when a change is written, so a transaction still open can commit an id
-- below one already read: the reader keeps such gaps and asks for them again.
-- Rows older than a day are removed by the readers; a reader that has not looked for that
-- long loads all names again.
--
-- Also the migration step to version 6.

CREATE TABLE IF NOT EXISTS jemaat_ubah (
  id BIGINT NOT NULL AUTO_INCREMENT,
  nij VARCHAR(20) NOT NULL,
  waktu TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (id),
  KEY idx_jemaat_ubah_waktu (waktu)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The picker's names load from the index alone, baptism and confirmation included (a
-- database built by these scripts has it so already).
ALTER TABLE detail_kk DROP INDEX IF EXISTS idx_detail_kk_cari,
  ADD INDEX idx_detail_kk_cari (sts_hidup, nama_gabung, nij, nik, sekpel, sts_kel, baptis, sidi);

DELIMITER //

CREATE OR REPLACE TRIGGER detail_kk_ubah_ins AFTER INSERT ON detail_kk FOR EACH ROW
INSERT INTO jemaat_ubah (nij) VALUES (NEW.nij)//

CREATE OR REPLACE TRIGGER detail_kk_ubah_del AFTER DELETE ON detail_kk FOR EACH ROW
INSERT INTO jemaat_ubah (nij) VALUES (OLD.nij)//

-- Compared byte for byte: a name written in other letter case shows differently.
CREATE OR REPLACE TRIGGER detail_kk_ubah_upd AFTER UPDATE ON detail_kk FOR EACH ROW
BEGIN
  IF NOT (BINARY OLD.nij <=> BINARY NEW.nij AND BINARY OLD.nama_gabung <=> BINARY NEW.nama_gabung
          AND OLD.sekpel <=> NEW.sekpel AND BINARY OLD.sts_hidup <=> BINARY NEW.sts_hidup
          AND BINARY OLD.baptis <=> BINARY NEW.baptis AND BINARY OLD.sidi <=> BINARY NEW.sidi) THEN
    INSERT INTO jemaat_ubah (nij) VALUES (OLD.nij);
    IF NOT (BINARY OLD.nij <=> BINARY NEW.nij) THEN
      INSERT INTO jemaat_ubah (nij) VALUES (NEW.nij);
    END IF;
  END IF;
END//

DELIMITER ;
